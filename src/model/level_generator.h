#pragma once
// Draws the levels of a plan (level_plan.h) from the kit's templates (generator_kit.h) and keeps
// one only when the rules solver wins it at about the wanted difficulty without a start weapon, no
// drop order leaves the game unable to go on, and it holds what its plan asks: every planned mechanic,
// nothing not yet taught, and, on a teaching level, a shortest win that meets the new mechanic. Each level is
// drawn from its own seed (the generator's seed and the level index), so the same seed always gives the same
// levels.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "model/generator_kit.h"
#include "model/level.h"
#include "model/level_difficulty.h"
#include "model/level_plan.h"
#include "model/level_rules_solver.h"

namespace ps {

struct GeneratedLevel {
    Level level;
    LevelDifficulty difficulty;
    LevelSolution solution;  ///< a shortest win
    int attempts = 0;        ///< candidates drawn
};

struct GenerateOptions {
    uint64_t seed = 1;
    /// How far the rating may be from the plan's and still be taken at once.
    float tolerance = 0.4f;
    /// Candidates drawn at most; the closest acceptable one is kept when none is within tolerance.
    int maxAttempts = 80;
    /// Longest shortest win taken.
    int maxDrops = 16;
    /// States the solver explores at most per start-weapon pick; a candidate that needs more is
    /// dropped (big candidates would take the solver minutes).
    size_t maxStates = 400'000;
    /// Further checks a candidate must pass, given the candidate and its shortest win (the catalog
    /// and play checks of the tools): why it is refused, or an empty text; no function: none.
    std::function<std::string(const Level&, const LevelSolution&)> accept{};
    /// When set, counts why candidates were refused, by reason.
    std::map<std::string, int>* rejections = nullptr;
};

/// Why `level` (won by `solution`) does not hold what `plan` asks; empty when it does.
std::string PlanMismatch(const LevelPlan& plan, const Level& level, const LevelSolution& solution);

/// Draws candidates for `plan` and keeps the best one the solver wins; nothing when none is won.
std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, const GeneratorKit& kit,
                                            const GenerateOptions& options);

}  // namespace ps
