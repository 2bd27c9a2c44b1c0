#include "model/level_solution_file.h"

#include <cstdio>
#include <limits>

#include "platform/json/json_record.h"

namespace ps {

namespace {

using ps::json::Json;
using ps::json::JsonReadError;

// The kind check refuses 3.5 and "3". The value is taken as 64 bits first so the range can be
// tested before narrowing: 3000000000 is reported as out of range instead of wrapping to a
// negative number.
int32_t ReadInt(const Json& j, const std::string& path) {
    if (!j.is_number_integer())
        throw JsonReadError(path, "expected a whole number, found " + ps::json::KindName(j));
    const auto value = j.get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw JsonReadError(path, "number out of range");
    return static_cast<int32_t>(value);
}

// Here `path` is a prefix, empty or ending in a dot, while ReadInt takes the full path:
// "drops[2]." with "child" is reported as "drops[2].child".
std::optional<int32_t> ReadOptionalInt(const Json& object, const char* name, const std::string& path) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    return ReadInt(*it, path + name);
}

Json OptionalToJson(const std::optional<int32_t>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

// The width is a minimum, so level 1234 gives "level_1234.json". The longest int32_t takes 11
// characters, which makes 22 with the fixed text and fits the buffer.
std::string SolutionFileName(int32_t level) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.json", static_cast<int>(level));
    return name;
}

std::string WriteRecordedSolution(const RecordedSolution& solution) {
    // One drop a line, so a solution reads (and diffs) like a list of moves.
    std::string text = "{\n  \"level\": " + std::to_string(solution.level) +
                       ",\n  \"startWeapon\": " + OptionalToJson(solution.startWeapon).dump() +
                       ",\n  \"unlock\": " + (solution.unlock ? "true" : "false") + ",\n  \"drops\": [";
    for (size_t i = 0; i < solution.drops.size(); ++i) {
        const LevelDrop& d = solution.drops[i];
        Json drop = Json::object();
        drop["tower"] = d.tower;
        // `added` decides the shape of the record; `floor` and `child` are written only without
        // it. A null `child` stands for the top-level floor itself.
        if (d.added) {
            drop["added"] = *d.added;
        } else {
            drop["floor"] = OptionalToJson(d.floor);
            drop["child"] = OptionalToJson(d.child);
        }
        // powerAfter may be shorter than drops; the drops beyond its end are written without a
        // power.
        if (i < solution.powerAfter.size()) drop["power"] = ps::json::FloatToJson(solution.powerAfter[i]);
        text += (i == 0 ? "\n    " : ",\n    ") + drop.dump();
    }
    text += solution.drops.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

RecordedSolution ReadRecordedSolution(std::string_view text) {
    const Json doc = ps::json::Parse(text);
    // The path is empty because the fault lies in the document itself, not in one of its members.
    if (!doc.is_object()) throw JsonReadError("", "expected an object, found " + ps::json::KindName(doc));
    RecordedSolution solution;
    if (!doc.contains("level")) throw JsonReadError("level", "missing");
    solution.level = ReadInt(doc["level"], "level");
    solution.startWeapon = ReadOptionalInt(doc, "startWeapon", "");
    if (solution.startWeapon && *solution.startWeapon != 0 && *solution.startWeapon != 1)
        throw JsonReadError("startWeapon", "expected 0, 1 or null");
    if (const auto it = doc.find("unlock"); it != doc.end()) {
        if (!it->is_boolean())
            throw JsonReadError("unlock", "expected true or false, found " + ps::json::KindName(*it));
        solution.unlock = it->get<bool>();
    }
    const auto drops = doc.find("drops");
    if (drops == doc.end() || !drops->is_array()) throw JsonReadError("drops", "expected an array");
    bool allPowers = true;
    for (size_t i = 0; i < drops->size(); ++i) {
        const Json& j = (*drops)[i];
        // The trailing dot serves the member names. Errors about the drop as a whole cut it off
        // again, so they name "drops[2]".
        const std::string path = "drops[" + std::to_string(i) + "].";
        if (!j.is_object()) throw JsonReadError(path.substr(0, path.size() - 1), "expected an object");
        LevelDrop drop;
        if (!j.contains("tower")) throw JsonReadError(path + "tower", "missing");
        drop.tower = ReadInt(j["tower"], path + "tower");
        drop.floor = ReadOptionalInt(j, "floor", path);
        drop.child = ReadOptionalInt(j, "child", path);
        drop.added = ReadOptionalInt(j, "added", path);
        // Equal presence means both or neither. A null counts as absent, so a null "floor" beside
        // "added": 1 is accepted.
        if (drop.floor.has_value() == drop.added.has_value())
            throw JsonReadError(path.substr(0, path.size() - 1),
                                "needs exactly one of \"floor\" and \"added\"");
        if (drop.child && !drop.floor) throw JsonReadError(path + "child", "needs a \"floor\"");
        solution.drops.push_back(drop);
        if (const auto power = j.find("power"); power != j.end() && power->is_number()) {
            solution.powerAfter.push_back(power->get<float>());
        } else {
            allPowers = false;
        }
    }
    // Powers are matched to drops by index, so they are kept for all drops or for none. If the
    // second of three drops had no power, the third drop's value would sit at index 1 and be read
    // as the second's.
    if (!allPowers) solution.powerAfter.clear();
    return solution;
}

}  // namespace ps
