/*
 * Reads the castle's template file and refuses it unless its values fit together.
 * LoadCastleTemplateFile first fills the structs from the JSON document, then checks the castle,
 * its colours and the three figures in turn. The first failed check throws, so a caller gets a
 * fully checked file or none.
 */
#include "castle/castle_template.h"

#include <stdexcept>

#include "battle/templates/figure_template_file.h"

namespace ps {

namespace {
// The message starts with the file's path, followed by the member at fault, as in
// "castle.floors[2].tower must be 0, 1 or 2".
void Require(bool ok, const std::filesystem::path& path, const std::string& what) {
    if (!ok) throw std::runtime_error(path.string() + ": " + what);
}

// `where` is the figure's member name and prefixes each message, so the hero's empty Id is
// reported as "hero.Id is empty".
void CheckFigure(const CastleFigureTemplate& figure, const std::filesystem::path& path,
                 const std::string& where) {
    Require(!figure.Id.empty(), path, where + ".Id is empty");
    Require(figure.look.kind == FigureKind::Human, path, where + ".look.kind must be 0 (a human figure)");
    figure_file::CheckLook(figure.look, path, where + ".look");
}
}  // namespace

CastleTemplateFile LoadCastleTemplateFile(const std::filesystem::path& path) {
    const json::Json doc = figure_file::ReadDocument(path);
    CastleTemplateFile file;
    file.castle = figure_file::ReadMember<CastleTemplate>(doc, "castle", path);
    // The animator may be left out; the struct's default "castle_figure" then stays.
    if (doc.contains("animator")) file.animator = figure_file::ReadMember<std::string>(doc, "animator", path);
    file.hero = figure_file::ReadMember<CastleFigureTemplate>(doc, "hero", path);
    file.ally = figure_file::ReadMember<CastleFigureTemplate>(doc, "ally", path);
    file.collector = figure_file::ReadMember<CastleFigureTemplate>(doc, "collector", path);

    const CastleTemplate& castle = file.castle;
    Require(!castle.Id.empty(), path, "castle.Id is empty");
    figure_file::CheckPositive(castle.floorWidth, path, "castle.floorWidth");
    figure_file::CheckPositive(castle.floorHeight, path, "castle.floorHeight");
    // Exactly three entries are needed here and in goldSpawn, because a floor's tower number, 0 to
    // 2, picks one of three towers.
    Require(castle.towerX.size() == 3, path, "castle.towerX must hold the x of 3 towers");
    Require(castle.goldSpawn.size() == 3, path,
            "castle.goldSpawn must hold a point for each of the 3 towers");
    Require(!castle.floors.empty(), path, "castle.floors is empty");
    for (size_t i = 0; i < castle.floors.size(); ++i) {
        const CastleFloorPlace& place = castle.floors[i];
        const std::string at = "castle.floors[" + std::to_string(i) + "]";
        Require(place.tower >= 0 && place.tower < 3, path, at + ".tower must be 0, 1 or 2");
        Require(place.storey >= 0, path, at + ".storey must not be negative");
    }
    Require(!castle.femaleSlots.empty() && !castle.blackManSlots.empty(), path,
            "castle: a floor needs ally and collector slots");
    const CastleColors& c = castle.colors;
    // Pairing each colour with its JSON name lets one loop check them all and still name the bad
    // one, such as "castle.colors.roof".
    for (const auto& [name, value] :
         {std::pair{"wall", &c.wall}, std::pair{"wallDark", &c.wallDark}, std::pair{"room", &c.room},
          std::pair{"roof", &c.roof}, std::pair{"base", &c.base}, std::pair{"ground", &c.ground},
          std::pair{"locked", &c.locked}, std::pair{"banner", &c.banner}, std::pair{"gold", &c.gold}})
        figure_file::CheckColor(*value, path, std::string("castle.colors.") + name);
    CheckFigure(file.hero, path, "hero");
    CheckFigure(file.ally, path, "ally");
    CheckFigure(file.collector, path, "collector");
    // Three comparisons cover every pair, so no two figures can share an Id.
    Require(file.hero.Id != file.ally.Id && file.hero.Id != file.collector.Id &&
                file.ally.Id != file.collector.Id,
            path, "the three figures need different Ids");
    return file;
}

}  // namespace ps
