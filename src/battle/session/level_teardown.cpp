#include "battle/session/level_teardown.h"

#include "battle/controllers/floor_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/battle_pool.h"

namespace ps {

namespace {
void ReturnObject(InteractObj& obj) {
    // A controller already removed after its encounter is no longer this record's to return.
    if (InteractObjController* c = ControllerOf(obj); c && IsSpawned(c->gameObject()))
        ReturnToPool(c->gameObject());
    obj.GO = nullptr;
}

// Everything goes back in the reverse of the order it was built, so the pool (last in, first out)
// hands each part of the next build of the level the same object as before, whose child lists are
// already the right size.
void ReturnFloor(Floor& floor) {
    for (auto obj = floor.Objs.rbegin(); obj != floor.Objs.rend(); ++obj) ReturnObject(*obj);
    if (FloorController* c = ControllerOf(floor); c && IsSpawned(c->gameObject()))
        ReturnToPool(c->gameObject());
    floor.GO = nullptr;
}
}  // namespace

void ReturnLevelToPool(Level& level) {
    LevelController* controller = ControllerOf(level);
    if (!controller) return;
    if (level.boss.hasBoss && level.boss.bossObj.GO) {
        if (ps::GameObject* explosion = controller->ExplosionTower(); explosion && IsSpawned(*explosion))
            ReturnToPool(*explosion);
        ReturnObject(level.boss.bossObj);
    }
    for (auto tower = level.Towers.rbegin(); tower != level.Towers.rend(); ++tower) {
        for (auto floor = tower->Floors.rbegin(); floor != tower->Floors.rend(); ++floor) {
            for (auto child = floor->floorChilds.rbegin(); child != floor->floorChilds.rend(); ++child)
                ReturnFloor(*child);
            ReturnFloor(*floor);
        }
        if (TowerController* t = ControllerOf(*tower); t && IsSpawned(t->gameObject()))
            ReturnToPool(t->gameObject());
        tower->GO = nullptr;
    }
    if (IsSpawned(controller->gameObject())) ReturnToPool(controller->gameObject());
    level.GO = nullptr;
}

}  // namespace ps
