/*
 * Turns the solver's counts into a difficulty record. RateLevel solves first; RateSolution takes a
 * finished solution, replays its winning drops for the tightest margin and passes the figures to
 * DifficultyRating.
 */
#include "model/level_difficulty.h"

#include <algorithm>
#include <cmath>

namespace ps {

float DifficultyRating(uint64_t orders, uint64_t winningOrders, int shortestWin, float tightestMargin,
                       bool needsStartWeapon) {
    const double all = std::log1p(static_cast<double>(orders));
    // Zero orders would divide by zero, so choice is then 0. With 99 orders and 9 winning, ln 10 /
    // ln 100 gives a choice of 0.5.
    const double choice = all > 0 ? 1.0 - std::log1p(static_cast<double>(winningOrders)) / all : 0.0;
    const double tension = 1.0 - std::clamp(static_cast<double>(tightestMargin), 0.0, 1.0);
    const double length = std::min(shortestWin, 12) / 12.0;
    // Choice 0.5, margin 0.5 and a six-drop win give 10 * (0.175 + 0.175 + 0.15) = 5.0.
    double rating = 10.0 * (0.35 * std::clamp(choice, 0.0, 1.0) + 0.35 * tension + 0.30 * length);
    if (needsStartWeapon) rating += 0.5;
    rating = std::clamp(rating, 0.0, 10.0);
    return static_cast<float>(std::round(rating * 10.0) / 10.0);
}

LevelDifficulty RateLevel(const Level& level, const SolveOptions& options) {
    return RateSolution(level, SolveLevel(level, options));
}

LevelDifficulty RateSolution(const Level& level, const LevelSolution& solution) {
    LevelDifficulty d;
    d.error = solution.error;
    d.orders = solution.totalOrders;
    d.winningOrders = solution.winningOrders;
    d.needsStartWeapon = solution.solvable && !solution.winsWithoutPick;
    d.needsAdvertisement = level.UnlockCost.Type == Data::Config::GameCurrencyType::RewardedAds ||
                           level.UnlockCost.Type == Data::Config::GameCurrencyType::InterstitialAds ||
                           d.needsStartWeapon;
    // Leaves after the counts, error and advertisement flag are set; shortestWin, tightestMargin
    // and rating keep their defaults.
    if (!solution.solvable) return d;
    d.solvable = true;
    d.shortestWin = static_cast<int>(solution.drops.size());
    const PlayResult play = PlayLevel(level, solution.startWeapon, solution.drops);
    d.tightestMargin = play.tightestMargin;
    d.rating =
        DifficultyRating(d.orders, d.winningOrders, d.shortestWin, d.tightestMargin, d.needsStartWeapon);
    return d;
}

}  // namespace ps
