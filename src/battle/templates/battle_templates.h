#pragma once
// The authored battle templates (assets/templates/floors.json, towers.json, levels.json) as records
// read through the JSON record helpers. Lengths are world units; colours are "#RRGGBB" or
// "#RRGGBBAA" texts.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/base/math.h"
#include "platform/json/json_record.h"

namespace ps {

/// A point in a template, relative to its object.
struct TemplatePoint {
    float x = 0;
    float y = 0;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"x", &TemplatePoint::x}, ps::json::Field{"y", &TemplatePoint::y}};
    }
};

/// How a floor's walls are drawn.
enum class FloorStyle : int32_t { Brick = 0, Stone = 1 };
constexpr bool JsonEnumInRange(FloorStyle s) {
    return static_cast<int32_t>(s) >= 0 && static_cast<int32_t>(s) <= 1;
}

struct FloorTemplate {
    std::string Id;
    float width = 6.42f;  ///< the drawn slab, centred on the floor's origin
    float footprint = 9;  ///< room the floor takes in a row of towers (WorldSize.x)
    float height = 5;     ///< WorldSize.y; the slab stands on the floor's origin
    int32_t slots = 3;    ///< evenly spread over the slab
    bool lines = true;    ///< border lines (the hero's start floor has none)
    bool gate = true;     ///< has a gate a key opens (shown only when the floor record asks)
    bool roof = false;    ///< a roof above the slab (the top of a tower)
    FloorStyle style = FloorStyle::Brick;
    std::string wallColor = "#C8734A";
    std::string wallShade = "#9E5234";
    std::string roomColor = "#4A3128";
    std::string plankColor = "#6B4226";
    std::string lineColor = "#2B1A12";
    std::string roofColor = "#D9463B";
    std::string dropColor = "#7CFF9A55";   ///< overlay 0: the hero may be dropped here
    std::string hoverColor = "#FFE06670";  ///< overlay 1: the floor under the dragged hero
    std::string gateColor = "#3A3F4A";

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Id", &FloorTemplate::Id},
                          ps::json::Field{"width", &FloorTemplate::width},
                          ps::json::Field{"footprint", &FloorTemplate::footprint},
                          ps::json::Field{"height", &FloorTemplate::height},
                          ps::json::Field{"slots", &FloorTemplate::slots},
                          ps::json::Field{"lines", &FloorTemplate::lines},
                          ps::json::Field{"gate", &FloorTemplate::gate},
                          ps::json::Field{"roof", &FloorTemplate::roof},
                          ps::json::Field{"style", &FloorTemplate::style},
                          ps::json::Field{"wallColor", &FloorTemplate::wallColor},
                          ps::json::Field{"wallShade", &FloorTemplate::wallShade},
                          ps::json::Field{"roomColor", &FloorTemplate::roomColor},
                          ps::json::Field{"plankColor", &FloorTemplate::plankColor},
                          ps::json::Field{"lineColor", &FloorTemplate::lineColor},
                          ps::json::Field{"roofColor", &FloorTemplate::roofColor},
                          ps::json::Field{"dropColor", &FloorTemplate::dropColor},
                          ps::json::Field{"hoverColor", &FloorTemplate::hoverColor},
                          ps::json::Field{"gateColor", &FloorTemplate::gateColor}};
    }
};

struct TowerTemplate {
    std::string Id;
    float floorsX = 4.5f;  ///< the floors' centre line, from the tower's left edge
    float footprint = 9;   ///< width of the foundation drawn under the tower
    TemplatePoint cameraPointStart;
    TemplatePoint cameraPointNext;
    TemplatePoint bossPosition;
    TemplatePoint cameraHasBossPosition;
    TemplatePoint cameraHasFightWithBossPosition;
    std::string foundationColor = "#5B5F6B";

    static constexpr auto Fields() {
        return std::tuple{
            ps::json::Field{"Id", &TowerTemplate::Id},
            ps::json::Field{"floorsX", &TowerTemplate::floorsX},
            ps::json::Field{"footprint", &TowerTemplate::footprint},
            ps::json::Field{"cameraPointStart", &TowerTemplate::cameraPointStart},
            ps::json::Field{"cameraPointNext", &TowerTemplate::cameraPointNext},
            ps::json::Field{"bossPosition", &TowerTemplate::bossPosition},
            ps::json::Field{"cameraHasBossPosition", &TowerTemplate::cameraHasBossPosition},
            ps::json::Field{"cameraHasFightWithBossPosition", &TowerTemplate::cameraHasFightWithBossPosition},
            ps::json::Field{"foundationColor", &TowerTemplate::foundationColor}};
    }
};

struct LevelTemplate {
    std::string Id;
    TemplatePoint towersContainer;  ///< where the first tower's left edge stands
    float groundFrom = -40;         ///< the ground and sky reach from here ...
    float groundTo = 260;           ///< ... to here (x)
    std::string skyTop = "#5EB8F2";
    std::string skyBottom = "#BDE8FF";
    std::string hillColor = "#7FC97A";
    std::string grassColor = "#5DB04F";
    std::string dirtColor = "#8A5B3A";

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Id", &LevelTemplate::Id},
                          ps::json::Field{"towersContainer", &LevelTemplate::towersContainer},
                          ps::json::Field{"groundFrom", &LevelTemplate::groundFrom},
                          ps::json::Field{"groundTo", &LevelTemplate::groundTo},
                          ps::json::Field{"skyTop", &LevelTemplate::skyTop},
                          ps::json::Field{"skyBottom", &LevelTemplate::skyBottom},
                          ps::json::Field{"hillColor", &LevelTemplate::hillColor},
                          ps::json::Field{"grassColor", &LevelTemplate::grassColor},
                          ps::json::Field{"dirtColor", &LevelTemplate::dirtColor}};
    }
};

/// Every battle template of the three files, checked.
struct BattleTemplateSet {
    std::vector<FloorTemplate> floors;
    std::vector<TowerTemplate> towers;
    std::vector<LevelTemplate> levels;
    std::shared_ptr<const ps::AnimatorController> gateAnimator;  ///< "gateAnimator" of floors.json
};

/// A colour from "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument naming the text otherwise.
ps::Color ParseHexColor(std::string_view text);

/// Reads floors.json ({"gateAnimator": {...}, "floors": [...]}), towers.json ({"towers": [...]}) and
/// levels.json ({"levels": [...]}) from `templatesDir`. Throws std::runtime_error naming the file, the
/// member path and the reason for a file that is missing or malformed, an empty Id, a size that is
/// not positive, fewer than one slot or a colour that does not read.
BattleTemplateSet LoadBattleTemplates(const std::filesystem::path& templatesDir);

}  // namespace ps
