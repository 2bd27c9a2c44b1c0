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
    if (InteractObjController* c = ControllerOf(obj); c && BattlePool().IsSpawned(c->gameObject()))
        ReturnToPool(c->gameObject());
    obj.GO = nullptr;
}

void ReturnFloor(Floor& floor) {
    for (InteractObj& obj : floor.Objs) ReturnObject(obj);
    if (FloorController* c = ControllerOf(floor); c && BattlePool().IsSpawned(c->gameObject()))
        ReturnToPool(c->gameObject());
    floor.GO = nullptr;
}
}  // namespace

void ReturnLevelToPool(Level& level) {
    LevelController* controller = ControllerOf(level);
    if (!controller) return;
    for (Tower& tower : level.Towers) {
        for (Floor& floor : tower.Floors) {
            for (Floor& child : floor.floorChilds) ReturnFloor(child);
            ReturnFloor(floor);
        }
        if (TowerController* t = ControllerOf(tower); t && BattlePool().IsSpawned(t->gameObject()))
            ReturnToPool(t->gameObject());
        tower.GO = nullptr;
    }
    if (level.boss.hasBoss && level.boss.bossObj.GO) {
        ReturnObject(level.boss.bossObj);
        if (ps::GameObject* explosion = controller->ExplosionTower();
            explosion && BattlePool().IsSpawned(*explosion))
            ReturnToPool(*explosion);
    }
    if (BattlePool().IsSpawned(controller->gameObject())) ReturnToPool(controller->gameObject());
    level.GO = nullptr;
}

}  // namespace ps
