#pragma once
// The plan of a stretch of generated levels, made before any level is drawn: the catalog's rhythm
// (a boss every five levels, a bonus level every ten, an advertisement unlock at the third and a
// gold unlock at the ninth level of every ten, start weapons from level 10 on), a wanted rating on
// a rising curve, and the variety: themes in runs, the tower kinds and how many enemy towers, and
// which mechanics each level must use. Mechanics are taught one at a time in the order of
// `Mechanic` (a teaching level uses its new mechanic alone, on an easy level), then come back in
// turns, the least recently used first, more of them as the levels get harder.
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/game_money.h"
#include "model/generator_kit.h"
#include "model/level_features.h"

namespace ps {

enum class PlannedKind : int32_t { Normal, Boss, Bonus };

struct LevelPlan {
    int index = 0;
    PlannedKind kind = PlannedKind::Normal;
    float rating = 5;  ///< wanted difficulty (see LevelDifficulty)
    Data::Config::GameMoney unlock;
    bool startWeapon = false;
    int theme = 0;                          ///< index into the kit's themes
    std::vector<TowerKind> towers;          ///< one per enemy tower, left to right
    std::vector<int> looks;                 ///< per enemy tower: which look of its kind
    std::bitset<kMechanicCount> mechanics;  ///< each must appear in the level
    std::bitset<kMechanicCount> allowed;    ///< taught by this level or before: nothing else may appear
    std::optional<Mechanic> teach;          ///< the mechanic this level introduces
    int boss = 0;                           ///< index into the kit's bosses
};

/// Levels `first` to `last` (inclusive) with ratings from `startRating` to `endRating`: bosses a
/// little above the line, the level after a boss and teaching levels below it, bonus levels easy.
/// `seed` draws the theme runs and the turns of the mechanics.
std::vector<LevelPlan> PlanLevels(int first, int last, float startRating, float endRating,
                                  const GeneratorKit& kit, uint64_t seed);

}  // namespace ps
