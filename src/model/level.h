#pragma once
// The level records: a level is a row of towers, a tower a stack of floors, a floor a row of
// interactable objects. Stored fields come first (their order is the document's member order);
// run-time links follow. Properties marked "built" read the scene controllers through the GO links
// and throw std::logic_error while the record has no controller.
//
// Copying a linked record copies its links, which still point into the original.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/controller_links.h"
#include "model/game_money.h"
#include "model/game_point.h"
#include "platform/json/json_record.h"

namespace ps {

/// What must be done to win; flags that combine (stored as their sum).
enum class LevelTarget : int32_t { Enemy = 1, Ally = 2, Treasure = 4 };

constexpr LevelTarget operator|(LevelTarget a, LevelTarget b) {
    return static_cast<LevelTarget>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr LevelTarget operator&(LevelTarget a, LevelTarget b) {
    return static_cast<LevelTarget>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
/// True when `set` holds every flag of `flag`.
constexpr bool HasFlag(LevelTarget set, LevelTarget flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}
constexpr bool JsonEnumInRange(LevelTarget t) {
    return (static_cast<int32_t>(t) & ~7) == 0;
}

enum class InteractObjType : int32_t {
    Enemy = 0,
    Boss = 1,
    Trap = 2,
    Weapon = 3,
    Ally = 4,
    Treasure = 5,
    Key = 6,
    Supplement = 7
};

constexpr bool JsonEnumInRange(InteractObjType t) {
    return static_cast<int32_t>(t) >= 0 && static_cast<int32_t>(t) <= 7;
}

/// Side on which a child floor hangs beside its parent floor.
enum class FloorLocation : int32_t { Center = 0, Left = 1, Right = 2 };

constexpr bool JsonEnumInRange(FloorLocation l) {
    return static_cast<int32_t>(l) >= 0 && static_cast<int32_t>(l) <= 2;
}

struct Floor;
struct Tower;
struct Level;

struct InteractObj {
    std::string PrefabId;
    InteractObjType Type = InteractObjType::Enemy;
    ps::GamePoint GamePoint;

    // Run time.
    int32_t Index = 0;                        ///< position in the floor's Objs, also its slot
    InteractObjControllerLink* GO = nullptr;  ///< its scene controller while the level is built
    Floor* Parent = nullptr;

    /// The hero's power after meeting this object: unchanged for Ally, Treasure and Key; an Enemy or
    /// Boss weaker than `characterPoint` is absorbed (its Point added); otherwise GamePoint.Calculate.
    float GetInteractResult(float characterPoint) const;
    /// Text above the object: the operation for Trap, Weapon and Supplement, the rounded Point for
    /// Enemy and Boss, empty for Ally and Treasure; throws std::out_of_range for Key and unknown types.
    std::string GetPointStr() const;
    /// Built: the controller reports the encounter over.
    bool Interacted() const;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"PrefabId", &InteractObj::PrefabId},
                          ps::json::Field{"Type", &InteractObj::Type},
                          ps::json::Field{"GamePoint", &InteractObj::GamePoint}};
    }
};

struct Floor {
    std::string PrefabId;
    bool Returnable = false;
    bool DestroyAfterClear = true;
    bool hasGate = false;
    FloorLocation location = FloorLocation::Center;
    std::vector<InteractObj> Objs;
    std::vector<int32_t> RequiredFloorIndex;  ///< indices into the tower's top-level Floors
    std::vector<InteractObj> weaponBonus;
    std::vector<Floor> floorChilds;

    // Run time.
    int32_t Index = 0;
    std::vector<Floor*> RequiredFloor;  ///< entry n is the tower's Floors[RequiredFloorIndex[n]]
    FloorControllerLink* GO = nullptr;
    Tower* Parent = nullptr;  ///< the tower, also for a child floor

    /// Built: Objs is not empty and every object is Interacted.
    bool Cleared() const;
    /// Built: every floor of RequiredFloor is Cleared (true when there is none).
    bool Unlocked() const;
    /// Built: Unlocked and (not Cleared or Returnable).
    bool CanEnter() const;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"PrefabId", &Floor::PrefabId},
                          ps::json::Field{"Returnable", &Floor::Returnable},
                          ps::json::Field{"DestroyAfterClear", &Floor::DestroyAfterClear},
                          ps::json::Field{"hasGate", &Floor::hasGate},
                          ps::json::Field{"location", &Floor::location},
                          ps::json::Field{"Objs", &Floor::Objs},
                          ps::json::Field{"RequiredFloorIndex", &Floor::RequiredFloorIndex},
                          ps::json::Field{"weaponBonus", &Floor::weaponBonus},
                          ps::json::Field{"floorChilds", &Floor::floorChilds}};
    }
};

struct Tower {
    std::string PrefabId;
    std::vector<Floor> Floors;  ///< bottom first

    // Run time.
    int32_t Index = 0;
    TowerControllerLink* GO = nullptr;
    Level* Parent = nullptr;

    /// Built: Floors is not empty and every top-level floor is Cleared.
    bool Cleared() const;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"PrefabId", &Tower::PrefabId},
                          ps::json::Field{"Floors", &Tower::Floors}};
    }
};

/// The level's boss; its object belongs to no floor (no Index, no Parent).
struct BossData {
    bool hasBoss = false;
    InteractObj bossObj;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"hasBoss", &BossData::hasBoss},
                          ps::json::Field{"bossObj", &BossData::bossObj}};
    }
};

struct Level {
    LevelTarget Target{};
    std::string PrefabId;
    float StartPoint = 0;
    bool HasStartWeapon = true;
    ps::GamePoint StartWeapon1Point;
    ps::GamePoint StartWeapon2Point;
    Data::Config::GameMoney UnlockCost;
    BossData boss;
    std::vector<Data::Config::GameMoney> Rewards;
    std::vector<Tower> Towers;  ///< left to right; tower 0 is the hero's own

    // Run time.
    int32_t Index = 0;
    LevelControllerLink* GO = nullptr;

    /// The Objs of every top-level floor, tower by tower, floor by floor (no child floors, bonus
    /// objects or boss).
    std::vector<InteractObj*> AllObjs();
    std::vector<const InteractObj*> AllObjs() const;
    /// Every object of AllObjs is an Ally or a Treasure (true with none); cached on first read.
    bool IsBonus() const;
    /// Built: the win test (boss, then each flag of Target).
    bool Cleared() const;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Target", &Level::Target},
                          ps::json::Field{"PrefabId", &Level::PrefabId},
                          ps::json::Field{"StartPoint", &Level::StartPoint},
                          ps::json::Field{"HasStartWeapon", &Level::HasStartWeapon},
                          ps::json::Field{"StartWeapon1Point", &Level::StartWeapon1Point},
                          ps::json::Field{"StartWeapon2Point", &Level::StartWeapon2Point},
                          ps::json::Field{"UnlockCost", &Level::UnlockCost},
                          ps::json::Field{"boss", &Level::boss},
                          ps::json::Field{"Rewards", &Level::Rewards},
                          ps::json::Field{"Towers", &Level::Towers}};
    }

  private:
    mutable std::optional<bool> isBonus;
};

/// Empty when every RequiredFloorIndex of every floor (and child floor) names a top-level floor of
/// its tower; otherwise a text naming the first one that does not.
std::string FindLinkProblem(const std::vector<Level>& levels);
/// Fills Index, Parent and RequiredFloor of every level, tower, floor, child floor and floor object
/// (not the bonus objects or the boss). Throws std::out_of_range (changing nothing) when
/// FindLinkProblem finds a problem.
void LinkLevels(std::vector<Level>& levels);
/// How many objects a player meets in `level`: those of every floor and child floor, and the boss.
size_t CountLevelObjects(const Level& level);

}  // namespace ps
