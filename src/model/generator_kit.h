#pragma once
// What the level generator builds with (assets/templates/generator.json): the template identifiers
// of the hero's home, the themes, the tower kinds with their floor looks, and the objects. Drawn
// levels name only these templates, so a new look or figure reaches the generator as data.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json/json_record.h"

namespace ps {

/// How a tower is built: plain floors, wide floors (four slots), grand floors (five), or big
/// towers whose floors have side floors beside them.
enum class TowerKind : int32_t { Plain = 0, Wide = 1, Grand = 2, Big = 3 };
constexpr bool JsonEnumInRange(TowerKind k) {
    return static_cast<int32_t>(k) >= 0 && static_cast<int32_t>(k) <= 3;
}
inline constexpr int kTowerKindCount = 4;

/// One look of a tower kind: its tower template and its floor templates.
struct KitTower {
    TowerKind kind = TowerKind::Plain;
    std::string tower;  ///< tower template
    std::string floor;  ///< floors below the top
    std::string top;    ///< the roofed top floor
    std::string side;   ///< side floors of a big tower
    int32_t slots = 3;  ///< slots of `floor` and `top`
    int32_t maxFloors = 4;

    static constexpr auto Fields() {
        return std::tuple{
            ps::json::Field{"kind", &KitTower::kind},          ps::json::Field{"tower", &KitTower::tower},
            ps::json::Field{"floor", &KitTower::floor},        ps::json::Field{"top", &KitTower::top},
            ps::json::Field{"side", &KitTower::side},          ps::json::Field{"slots", &KitTower::slots},
            ps::json::Field{"maxFloors", &KitTower::maxFloors}};
    }
};

/// An enemy template, used while the enemy's power is below `below` (the last one for any power).
struct KitEnemy {
    std::string id;
    float below = 0;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"id", &KitEnemy::id}, ps::json::Field{"below", &KitEnemy::below}};
    }
};

struct GeneratorKit {
    std::string homeTower = "tower";
    std::string homeFloor = "base_floor";
    std::vector<std::string> themes;  ///< level templates; the first is the plain day
    std::vector<KitTower> towers;
    std::vector<KitEnemy> enemies;  ///< by rising `below`
    std::vector<std::string> bosses;
    std::vector<std::string> allies;
    std::vector<std::string> treasures;
    std::vector<std::string> keys;
    std::vector<std::string> traps;
    std::vector<std::string> potions;
    std::vector<std::string> weapons;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"homeTower", &GeneratorKit::homeTower},
                          ps::json::Field{"homeFloor", &GeneratorKit::homeFloor},
                          ps::json::Field{"themes", &GeneratorKit::themes},
                          ps::json::Field{"towers", &GeneratorKit::towers},
                          ps::json::Field{"enemies", &GeneratorKit::enemies},
                          ps::json::Field{"bosses", &GeneratorKit::bosses},
                          ps::json::Field{"allies", &GeneratorKit::allies},
                          ps::json::Field{"treasures", &GeneratorKit::treasures},
                          ps::json::Field{"keys", &GeneratorKit::keys},
                          ps::json::Field{"traps", &GeneratorKit::traps},
                          ps::json::Field{"potions", &GeneratorKit::potions},
                          ps::json::Field{"weapons", &GeneratorKit::weapons}};
    }

    /// The looks of `kind`, in kit order.
    std::vector<const KitTower*> Looks(TowerKind kind) const;
};

/// Reads the kit; throws ps::json::JsonReadError naming the member for a wrong kind, and for a kit
/// that lacks a theme, a look of any tower kind, an enemy, a boss or any object list.
GeneratorKit ReadGeneratorKit(std::string_view text);

}  // namespace ps
