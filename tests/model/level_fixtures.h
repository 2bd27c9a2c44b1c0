/*
 * Builds levels in code so that a test can state a whole layout in one expression. Objects go into
 * floors, floors into towers and towers into a level, while the drop builders name places in the
 * finished level by index. Records are taken by value and handed back, so builders can be nested
 * and a floor can be reused in several levels.
 */
#pragma once
// Small builders of level records for the rules tests: objects, floors, towers and a level of the
// hero's tower followed by enemy towers.
#include <optional>
#include <vector>

#include "model/level.h"
#include "model/level_rules_solver.h"

using namespace ps;

inline InteractObj Obj(InteractObjType type, GamePointMath math = GamePointMath::Add, float point = 0) {
    InteractObj obj;
    obj.PrefabId = "obj";
    obj.Type = type;
    obj.GamePoint = {math, point};
    return obj;
}
// Sub makes a fight that is not won costly: at equal strength the power drops to 0, and against a
// stronger enemy below it.
inline InteractObj Enemy(float v) {
    return Obj(InteractObjType::Enemy, GamePointMath::Sub, v);
}
inline InteractObj Ally() {
    return Obj(InteractObjType::Ally);
}
inline InteractObj Key() {
    return Obj(InteractObjType::Key);
}
inline InteractObj Potion(GamePointMath math, float v = 0) {
    return Obj(InteractObjType::Supplement, math, v);
}

inline Floor FloorOf(std::vector<InteractObj> objs, std::vector<Floor> childs = {}) {
    Floor floor;
    floor.PrefabId = "normal_floor";
    floor.Objs = std::move(objs);
    floor.floorChilds = std::move(childs);
    return floor;
}
// Changes its own copy, so the floor passed in by name stays ungated.
inline Floor Gated(Floor floor) {
    floor.hasGate = true;
    return floor;
}
inline Floor Staying(Floor floor) {
    floor.DestroyAfterClear = false;
    return floor;
}

inline Tower TowerOf(std::vector<Floor> floors) {
    Tower tower;
    tower.PrefabId = "tower";
    tower.Floors = std::move(floors);
    return tower;
}
// One floor without objects, which gives the hero a place to stand and to return to.
inline Tower Home() {
    Floor base = FloorOf({});
    base.PrefabId = "base_floor";
    return TowerOf({base});
}

// A level of the hero's tower followed by `enemyTowers`.
inline Level LevelOf(float start, std::vector<Tower> enemyTowers, LevelTarget target = LevelTarget::Enemy) {
    Level level;
    level.Target = target;
    level.PrefabId = "level";
    level.StartPoint = start;
    level.HasStartWeapon = false;
    // The home tower takes index 0, so the first enemy tower is tower 1 in every drop.
    level.Towers.push_back(Home());
    for (auto& tower : enemyTowers) level.Towers.push_back(std::move(tower));
    return level;
}

// Without a child index the drop means the floor itself.
inline LevelDrop At(int32_t tower, int32_t floor, std::optional<int32_t> child = std::nullopt) {
    LevelDrop drop;
    drop.tower = tower;
    drop.floor = floor;
    drop.child = child;
    return drop;
}
inline LevelDrop AtChild(int32_t tower, int32_t floor, int32_t child) {
    return At(tower, floor, child);
}
// Names a floor that the tower gained during play, counted from zero; the floor index is left as
// constructed.
inline LevelDrop Added(int32_t tower, int32_t n) {
    LevelDrop drop;
    drop.tower = tower;
    drop.added = n;
    return drop;
}
