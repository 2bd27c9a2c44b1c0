#pragma once
// What ended a lost play, so the lose screen can say it.

namespace ps {

enum class LoseCause {
    PowerRanOut,    ///< an operation took the power to zero or below
    StrongerEnemy,  ///< an enemy (or the boss) stronger than the hero
    Trap,           ///< a trap
};

}  // namespace ps
