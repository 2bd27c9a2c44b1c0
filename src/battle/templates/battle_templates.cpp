/*
 * Reads floors, towers and levels in that order and checks their records, so the first bad entry
 * ends the load with an exception and no partial set is returned. Each file is parsed, its list is
 * read into records, and the records are then checked one by one. The helpers put the file's path,
 * and where known the entry, in front of the reason. Colours are only checked here; the records
 * keep them as text.
 */
#include "battle/templates/battle_templates.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/anim/animator_controller_json.h"

namespace ps {

ps::Color ParseHexColor(std::string_view text) {
    auto bad = [&] {
        return std::invalid_argument("\"" + std::string(text) + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    };
    // The lengths include the '#'. Testing them first keeps text[0] from being read on an empty
    // text and limits the value to eight digits, which fit 32 bits exactly.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw bad();
    uint32_t value = 0;
    for (char c : text.substr(1)) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            throw bad();
        // Each digit shifts the earlier ones up by four bits: "1A" gives 1, then 1 * 16 + 10 = 26.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    // The length has to be passed along because the number alone cannot tell the forms apart:
    // "#112233" and "#00112233" yield the same value.
    return ps::Color::Hex(value, text.size() == 9);
}

namespace {
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads `member` of the file's document into `out`; every failure names the file and the member path.
template <class T>
void ReadMember(const std::filesystem::path& path, const ps::json::Json& doc, const char* member, T& out) {
    // Tested before at() below, so a document that is not an object or lacks the list gets a
    // message naming the member.
    if (!doc.is_object() || !doc.contains(member))
        throw std::runtime_error(path.string() + ": the document has no \"" + member + "\" member");
    try {
        ps::json::FromJson(doc.at(member), out);
    } catch (const ps::json::JsonReadError& e) {
        // The path inside the member follows its name directly, so the two read as one path.
        throw std::runtime_error(path.string() + ": " + member + e.Path() + ": " + e.Reason());
    }
}

ps::json::Json ParseFile(const std::filesystem::path& path) {
    try {
        return ps::json::Parse(ReadFile(path));
    } catch (const ps::json::JsonReadError& e) {
        throw std::runtime_error(path.string() + ": " + e.Reason());
    }
}

// The message arguments are built by the caller even when `ok` is true, so they have to be valid
// expressions in that case too.
void Require(bool ok, const std::filesystem::path& path, const std::string& where, const std::string& what) {
    if (!ok) throw std::runtime_error(path.string() + ": " + where + ": " + what);
}

void CheckColour(const std::filesystem::path& path, const std::string& where, const std::string& colour) {
    try {
        // Parsed only to see whether it throws; the colour itself is dropped, and a failure is
        // thrown again with the file and entry added.
        ParseHexColor(colour);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(path.string() + ": " + where + ": " + e.what());
    }
}

// The index keeps an entry identifiable when its Id is empty, as in floors[2] "".
std::string Where(const char* list, size_t i, const std::string& id) {
    return std::string(list) + "[" + std::to_string(i) + "] \"" + id + "\"";
}
}  // namespace

BattleTemplateSet LoadBattleTemplates(const std::filesystem::path& dir) {
    BattleTemplateSet set;

    const auto floorsPath = dir / "floors.json";
    // Kept in a variable, unlike the other two documents, because gateAnimator is read from it
    // after the list.
    const ps::json::Json floors = ParseFile(floorsPath);
    ReadMember(floorsPath, floors, "floors", set.floors);
    for (size_t i = 0; i < set.floors.size(); ++i) {
        const FloorTemplate& f = set.floors[i];
        const std::string where = Where("floors", i, f.Id);
        Require(!f.Id.empty(), floorsPath, where, "the Id is empty");
        Require(f.width > 0 && f.height > 0 && f.footprint > 0, floorsPath, where,
                "width, height and footprint must be positive");
        Require(f.slots >= 1, floorsPath, where, "a floor needs at least one slot");
        for (const std::string* c : {&f.wallColor, &f.wallShade, &f.roomColor, &f.plankColor, &f.lineColor,
                                     &f.roofColor, &f.dropColor, &f.hoverColor, &f.gateColor})
            CheckColour(floorsPath, where, *c);
    }
    Require(floors.contains("gateAnimator"), floorsPath, "gateAnimator", "missing");
    // The member is written out as text and parsed again, since the animator parser is given an
    // nlohmann document rather than the record helpers' own type.
    ps::AnimatorControllerLoad gate =
        ps::ParseAnimatorController(nlohmann::json::parse(ps::json::Dump(floors.at("gateAnimator"))), "gate");
    // front() is evaluated only when there is an error; without the empty() test a successful load
    // would read from an empty list.
    Require(gate.Ok(), floorsPath, "gateAnimator", gate.errors.empty() ? "unreadable" : gate.errors.front());
    set.gateAnimator = gate.controller;

    const auto towersPath = dir / "towers.json";
    ReadMember(towersPath, ParseFile(towersPath), "towers", set.towers);
    for (size_t i = 0; i < set.towers.size(); ++i) {
        const TowerTemplate& t = set.towers[i];
        const std::string where = Where("towers", i, t.Id);
        Require(!t.Id.empty(), towersPath, where, "the Id is empty");
        Require(t.footprint > 0, towersPath, where, "footprint must be positive");
        CheckColour(towersPath, where, t.foundationColor);
    }

    const auto levelsPath = dir / "levels.json";
    ReadMember(levelsPath, ParseFile(levelsPath), "levels", set.levels);
    for (size_t i = 0; i < set.levels.size(); ++i) {
        const LevelTemplate& l = set.levels[i];
        const std::string where = Where("levels", i, l.Id);
        Require(!l.Id.empty(), levelsPath, where, "the Id is empty");
        // Equal ends are refused as well, because the ground's collider takes groundTo -
        // groundFrom as its width.
        Require(l.groundTo > l.groundFrom, levelsPath, where, "groundTo must lie right of groundFrom");
        for (const std::string* c : {&l.skyTop, &l.skyBottom, &l.hillColor, &l.grassColor, &l.dirtColor})
            CheckColour(levelsPath, where, *c);
    }
    return set;
}

}  // namespace ps
