#pragma once
// What a level is made of, beyond the plain battle (the day sky, plain towers and floors, enemies,
// adding and taking away): the mechanics a player has to learn, and the look and shape that make
// one level differ from the next. Read from the level record alone, so any catalog can be described.
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/level.h"
#include "model/level_rules_solver.h"

namespace ps {

/// A rule of play a level can use. The order is the generator's order of teaching them.
enum class Mechanic : int32_t {
    Ally,            ///< an ally to free
    Trap,            ///< a trap on a floor
    Potion,          ///< a supplement on a floor
    Treasure,        ///< a chest of gold to find
    Mul,             ///< a trap, potion or weapon that multiplies
    Div,             ///< a trap that divides
    KeyGate,         ///< a key that opens a gated floor
    Pow2,            ///< a potion that squares
    Sqrt,            ///< a trap that takes the square root
    WeaponPickup,    ///< a weapon standing on a floor
    Curt,            ///< a trap that takes the cube root
    WeaponBonus,     ///< weapons the hero's tower gains when a floor collapses
    Pow3,            ///< a potion that cubes
    FloorChildren,   ///< side floors beside a tower's floors (a big tower)
    Log,             ///< a trap that takes the natural logarithm
    RequiredFloors,  ///< floors that open only once the floors below are cleared
    Returnable,      ///< floors that stay standing once cleared
    Count
};
inline constexpr int kMechanicCount = static_cast<int>(Mechanic::Count);

/// Short name used in reports: "√", "key & gate", "floor children".
std::string_view MechanicName(Mechanic mechanic);

/// The plain level template (the day sky) and the plain tower template.
inline constexpr std::string_view kPlainTheme = "level";
inline constexpr std::string_view kPlainTower = "tower";

struct LevelFeatures {
    std::bitset<kMechanicCount> mechanics;
    std::string theme;                    ///< the level template (its sky and ground)
    std::vector<std::string> towerKinds;  ///< enemy tower templates other than the plain one, sorted
    int enemyTowers = 0;                  ///< towers beside the hero's own (a one-tower level: 1)
    bool boss = false;
    bool bonus = false;

    bool Has(Mechanic m) const { return mechanics.test(static_cast<size_t>(m)); }
    /// Every feature beyond the plain ones, by name: the mechanics in teaching order, then "boss",
    /// "bonus", "1 enemy tower" or "3 enemy towers", the tower templates and the theme.
    std::vector<std::string> Names() const;
};

/// The features of `level`: mechanics of the objects on its floors, child floors and weapon
/// bonuses (the start-weapon offers are not counted), its theme, towers and boss.
LevelFeatures FeaturesOf(const Level& level);

/// The mechanics a played drop order meets: objects met (with their operation), and the floors
/// dropped on (a gated floor, a child floor, a floor with required floors, a returnable floor, a
/// floor the hero's tower gained from a collapse).
std::bitset<kMechanicCount> MechanicsMet(const Level& level, const std::vector<LevelDrop>& drops,
                                         const std::vector<MetObject>& met);

}  // namespace ps
