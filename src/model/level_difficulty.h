#pragma once
// How hard a level is, from what the rules solver can count exactly, and one rating from those
// figures (0 easiest to 10 hardest):
//   choice  = 1 - ln(1 + winning orders) / ln(1 + drop orders)   (few winning orders: hard)
//   tension = 1 - tightest margin along the shortest win          (close fights: hard)
//   length  = min(shortest win, 12) / 12                          (long wins: hard)
//   rating  = 10 * (0.35 choice + 0.35 tension + 0.30 length), plus 0.5 when only a start weapon
//             wins it, clamped to [0, 10] and rounded to one decimal.
// An unsolvable level has no rating (solvable false).
#include <cstdint>
#include <string>

#include "model/level.h"
#include "model/level_rules_solver.h"

namespace ps {

struct LevelDifficulty {
    bool solvable = false;
    uint64_t orders = 0;              ///< complete drop orders without a start weapon
    uint64_t winningOrders = 0;       ///< of those, the ones that win
    int shortestWin = 0;              ///< drops in the shortest winning order
    float tightestMargin = 1;         ///< along the shortest win (see PlayResult::tightestMargin)
    bool needsStartWeapon = false;    ///< only a start weapon (a rewarded advertisement) wins it
    bool needsAdvertisement = false;  ///< its unlock or its start weapon costs an advertisement
    float rating = 0;
    std::string error;  ///< a level the rules cannot play
};

/// Solves `level` and rates it.
LevelDifficulty RateLevel(const Level& level, const SolveOptions& options = {});
/// Rates `level` from a solution already found for it.
LevelDifficulty RateSolution(const Level& level, const LevelSolution& solution);
/// The rating of the formula above, from the figures (exposed for tools and tests).
float DifficultyRating(uint64_t orders, uint64_t winningOrders, int shortestWin, float tightestMargin,
                       bool needsStartWeapon);

}  // namespace ps
