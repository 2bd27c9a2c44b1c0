#include "model/level_features.h"

#include <algorithm>
#include <stdexcept>

namespace ps {

namespace {

void Set(std::bitset<kMechanicCount>& set, Mechanic m) {
    set.set(static_cast<size_t>(m));
}

// The operation of a trap, potion or weapon as a mechanic; + and - are plain.
void AddOperation(std::bitset<kMechanicCount>& set, InteractObjType type, GamePointMath math) {
    if (type != InteractObjType::Trap && type != InteractObjType::Supplement &&
        type != InteractObjType::Weapon)
        return;
    switch (math) {
        case GamePointMath::Mul:
            return Set(set, Mechanic::Mul);
        case GamePointMath::Div:
            return Set(set, Mechanic::Div);
        case GamePointMath::Sqrt:
            return Set(set, Mechanic::Sqrt);
        case GamePointMath::Curt:
            return Set(set, Mechanic::Curt);
        case GamePointMath::Pow2:
            return Set(set, Mechanic::Pow2);
        case GamePointMath::Pow3:
            return Set(set, Mechanic::Pow3);
        case GamePointMath::Log:
            return Set(set, Mechanic::Log);
        default:
            return;
    }
}

void AddObject(std::bitset<kMechanicCount>& set, InteractObjType type, const GamePoint& point) {
    AddOperation(set, type, point.Math);
    switch (type) {
        case InteractObjType::Ally:
            return Set(set, Mechanic::Ally);
        case InteractObjType::Treasure:
            return Set(set, Mechanic::Treasure);
        case InteractObjType::Trap:
            return Set(set, Mechanic::Trap);
        case InteractObjType::Supplement:
            return Set(set, Mechanic::Potion);
        case InteractObjType::Weapon:
            return Set(set, Mechanic::WeaponPickup);
        default:
            return;
    }
}

void AddFloor(std::bitset<kMechanicCount>& set, const Floor& floor, bool& key, bool& gate) {
    for (const InteractObj& obj : floor.Objs) {
        AddObject(set, obj.Type, obj.GamePoint);
        key = key || obj.Type == InteractObjType::Key;
    }
    for (const InteractObj& obj : floor.weaponBonus) AddOperation(set, obj.Type, obj.GamePoint.Math);
    if (!floor.weaponBonus.empty()) Set(set, Mechanic::WeaponBonus);
    if (!floor.RequiredFloorIndex.empty()) Set(set, Mechanic::RequiredFloors);
    if (floor.Returnable) Set(set, Mechanic::Returnable);
    gate = gate || floor.hasGate;
}

const Floor* DroppedFloor(const Level& level, const LevelDrop& drop) {
    if (drop.tower < 0 || drop.tower >= static_cast<int32_t>(level.Towers.size()) || !drop.floor)
        return nullptr;
    const Tower& tower = level.Towers[static_cast<size_t>(drop.tower)];
    if (*drop.floor < 0 || *drop.floor >= static_cast<int32_t>(tower.Floors.size())) return nullptr;
    const Floor& floor = tower.Floors[static_cast<size_t>(*drop.floor)];
    if (!drop.child) return &floor;
    if (*drop.child < 0 || *drop.child >= static_cast<int32_t>(floor.floorChilds.size())) return nullptr;
    return &floor.floorChilds[static_cast<size_t>(*drop.child)];
}

}  // namespace

std::string_view MechanicName(Mechanic mechanic) {
    switch (mechanic) {
        case Mechanic::Ally:
            return "ally";
        case Mechanic::Mul:
            return "\u00D7";
        case Mechanic::Trap:
            return "trap";
        case Mechanic::Treasure:
            return "treasure";
        case Mechanic::Potion:
            return "potion";
        case Mechanic::Div:
            return "\u00F7";
        case Mechanic::Pow2:
            return "x\u00B2";
        case Mechanic::KeyGate:
            return "key & gate";
        case Mechanic::Sqrt:
            return "\u221A";
        case Mechanic::WeaponPickup:
            return "weapon";
        case Mechanic::Curt:
            return "\u221B";
        case Mechanic::WeaponBonus:
            return "weapon bonus";
        case Mechanic::Pow3:
            return "x\u00B3";
        case Mechanic::FloorChildren:
            return "floor children";
        case Mechanic::Log:
            return "ln";
        case Mechanic::RequiredFloors:
            return "required floors";
        case Mechanic::Returnable:
            return "returnable";
        case Mechanic::Count:
            break;
    }
    throw std::out_of_range("Mechanic " + std::to_string(static_cast<int32_t>(mechanic)));
}

std::vector<std::string> LevelFeatures::Names() const {
    std::vector<std::string> names;
    for (int m = 0; m < kMechanicCount; ++m)
        if (mechanics.test(static_cast<size_t>(m)))
            names.emplace_back(MechanicName(static_cast<Mechanic>(m)));
    if (boss) names.emplace_back("boss");
    if (bonus) names.emplace_back("bonus");
    if (enemyTowers != 2)
        names.push_back(std::to_string(enemyTowers) + (enemyTowers == 1 ? " enemy tower" : " enemy towers"));
    for (const std::string& kind : towerKinds) names.push_back(kind);
    if (theme != kPlainTheme) names.push_back(theme);
    return names;
}

LevelFeatures FeaturesOf(const Level& level) {
    LevelFeatures f;
    f.theme = level.PrefabId;
    f.boss = level.boss.hasBoss;
    f.bonus = level.IsBonus();
    f.enemyTowers = std::max(1, static_cast<int>(level.Towers.size()) - 1);
    bool key = false, gate = false;
    for (size_t t = 0; t < level.Towers.size(); ++t) {
        const Tower& tower = level.Towers[t];
        if (t > 0 && tower.PrefabId != kPlainTower &&
            std::find(f.towerKinds.begin(), f.towerKinds.end(), tower.PrefabId) == f.towerKinds.end())
            f.towerKinds.push_back(tower.PrefabId);
        for (const Floor& floor : tower.Floors) {
            AddFloor(f.mechanics, floor, key, gate);
            if (!floor.floorChilds.empty()) Set(f.mechanics, Mechanic::FloorChildren);
            for (const Floor& child : floor.floorChilds) AddFloor(f.mechanics, child, key, gate);
        }
    }
    if (key && gate) Set(f.mechanics, Mechanic::KeyGate);
    std::sort(f.towerKinds.begin(), f.towerKinds.end());
    return f;
}

std::bitset<kMechanicCount> MechanicsMet(const Level& level, const std::vector<LevelDrop>& drops,
                                         const std::vector<MetObject>& met) {
    std::bitset<kMechanicCount> set;
    bool key = false, gate = false;
    for (const MetObject& obj : met) {
        AddObject(set, obj.type, obj.point);
        key = key || obj.type == InteractObjType::Key;
    }
    for (const LevelDrop& drop : drops) {
        if (drop.added) Set(set, Mechanic::WeaponBonus);
        if (drop.child) Set(set, Mechanic::FloorChildren);
        const Floor* floor = DroppedFloor(level, drop);
        if (!floor) continue;
        gate = gate || floor->hasGate;
        if (!floor->RequiredFloorIndex.empty()) Set(set, Mechanic::RequiredFloors);
        if (floor->Returnable) Set(set, Mechanic::Returnable);
    }
    if (key && gate) Set(set, Mechanic::KeyGate);
    return set;
}

}  // namespace ps
