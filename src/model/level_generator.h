#pragma once
// Draws new levels from the catalog's own templates and keeps one only when the rules solver wins
// it at about the wanted difficulty. Levels are planned first (the catalog's rhythm: a boss every
// five levels, a bonus level every ten, gold and advertisement unlocks at fixed places in each ten,
// start weapons from level 10 on) with a rating that rises along a curve; each level is then drawn
// from its own seed (the generator's seed and the level index), so the same seed always gives the
// same levels, and regenerating a range leaves the others alone.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/level.h"
#include "model/level_difficulty.h"
#include "model/level_rules_solver.h"

namespace ps {

/// A small random source with a fixed algorithm (SplitMix64), so levels are the same everywhere.
class GeneratorRandom {
  public:
    explicit GeneratorRandom(uint64_t seed) : state(seed) {}
    uint64_t Next();
    /// A whole number in [low, high) (low when the range is empty).
    int Range(int low, int high);
    /// A fraction in [low, high].
    float Fraction(float low, float high);
    /// True with probability `p`.
    bool Chance(float p) { return Fraction(0, 1) < p; }

  private:
    uint64_t state;
};

enum class PlannedKind : int32_t { Normal, Boss, Bonus };

struct LevelPlan {
    int index = 0;
    PlannedKind kind = PlannedKind::Normal;
    float rating = 5;  ///< wanted difficulty (see LevelDifficulty)
    Data::Config::GameMoney unlock;
    bool startWeapon = false;
};

/// Levels `first` to `last` (inclusive) with ratings from `startRating` to `endRating`: bosses a
/// little above the line, the level after a boss a little below it, bonus levels easy.
std::vector<LevelPlan> PlanLevels(int first, int last, float startRating, float endRating);

/// One candidate for `plan`, drawn from `random` (not checked).
Level DraftLevel(const LevelPlan& plan, GeneratorRandom& random);

struct GeneratedLevel {
    Level level;
    LevelDifficulty difficulty;
    LevelSolution solution;  ///< a shortest win
    int attempts = 0;        ///< candidates drawn
};

struct GenerateOptions {
    uint64_t seed = 1;
    /// How far the rating may be from the plan's and still be taken at once.
    float tolerance = 0.5f;
    /// Candidates drawn at most; the closest acceptable one is kept when none is within tolerance.
    int maxAttempts = 60;
    /// Longest shortest win taken.
    int maxDrops = 10;
    /// Further checks a candidate must pass, given the candidate and its shortest win (the catalog
    /// and play checks of the tools); empty: none.
    std::function<bool(const Level&, const LevelSolution&)> accept{};
};

/// Draws candidates for `plan` and keeps the best one the solver wins; nothing when none is won.
std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, const GenerateOptions& options);

}  // namespace ps
