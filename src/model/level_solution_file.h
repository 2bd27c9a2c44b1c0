#pragma once
// A recorded solution of one catalog level (assets/solutions/level_NNN.json): the start-weapon pick,
// whether the level's unlock price is settled first, and the drops in order, each with the hero's
// power the rules expect after it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/level_rules_solver.h"

namespace ps {

struct RecordedSolution {
    int32_t level = 0;                   ///< catalog index
    std::optional<int32_t> startWeapon;  ///< 0 or 1, none when no start weapon is taken
    bool unlock = false;
    std::vector<LevelDrop> drops;
    std::vector<float> powerAfter;  ///< one per drop, or empty
};

/// File name of the solution of catalog level `level`: "level_007.json".
std::string SolutionFileName(int32_t level);

/// Indented JSON: {"level", "startWeapon", "unlock", "drops": [{"tower", "floor", "child"} or
/// {"tower", "added"}, with "power" when known]}.
std::string WriteRecordedSolution(const RecordedSolution& solution);

/// Reads the form above; throws ps::json::JsonReadError naming the member for anything else (a drop
/// with neither or both of "floor" and "added", a pick other than 0, 1 or null, a wrong kind).
RecordedSolution ReadRecordedSolution(std::string_view text);

}  // namespace ps
