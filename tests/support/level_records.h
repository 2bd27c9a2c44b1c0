#pragma once
// Small builders of level records for the tests that build levels in a scene: an object, a floor and
// a tower, each named by its template identifier.
#include <string>
#include <utility>
#include <vector>

#include "model/level.h"

namespace ps::test {

inline InteractObj Obj(InteractObjType type, float point = 5, GamePointMath math = GamePointMath::Add,
                       std::string id = "enemy") {
    InteractObj o;
    o.PrefabId = std::move(id);
    o.Type = type;
    o.GamePoint = {math, point};
    return o;
}

inline Floor FloorOf(std::string id, std::vector<InteractObj> objs = {}) {
    Floor f;
    f.PrefabId = std::move(id);
    f.Objs = std::move(objs);
    return f;
}

inline Tower TowerOf(std::vector<Floor> floors, std::string id = "tower") {
    Tower t;
    t.PrefabId = std::move(id);
    t.Floors = std::move(floors);
    return t;
}

}  // namespace ps::test
