/*
 * Goes from a floor or tower record to its scene controller through ControllerOf to answer
 * questions and carry out actions. A record without a controller is tolerated: the hero spot is
 * then empty and the enemy count falls back to the records. The two actions simply pass over such
 * a floor.
 */
#include "battle/session/character_floor_links.h"

#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/gate_controller.h"
#include "battle/controllers/tower_controller.h"
#include "platform/core/game_object.h"

namespace ps {

std::optional<ps::Vector3> HeroSpotOnFloor(const Floor& floor) {
    const FloorController* controller = ControllerOf(floor);
    if (!controller || !controller->Slots()) return std::nullopt;
    // The first part of the returned pair is the slot index; the lookup may still give null.
    const ps::Transform* slot = controller->Slots()->Slot(controller->GetSlotForCharacter().first);
    if (!slot) return std::nullopt;
    return slot->position();
}

int EnemiesAliveInTower(const Tower& tower) {
    if (const TowerController* controller = ControllerOf(tower)) return controller->GetEnemyAlives();
    // Not built as a tower scene: count the records' enemies the same way.
    auto alive = [](const Floor& floor) {
        int count = 0;
        for (const InteractObj& obj : floor.Objs)
            if (obj.Type == InteractObjType::Enemy && obj.GO && !obj.GO->Interacted()) ++count;
        return count;
    };
    int count = 0;
    for (const Floor& floor : tower.Floors) {
        count += alive(floor);
        // Side floors are followed one level deep: 2 waiting enemies on a floor and 1 on its child
        // give 3.
        for (const Floor& child : floor.floorChilds) count += alive(child);
    }
    return count;
}

void DeactivateTowerFloors(const Tower& tower) {
    for (const Floor& floor : tower.Floors)
        if (FloorController* controller = ControllerOf(floor)) controller->gameObject().SetActive(false);
}

void OpenClosedGates(const Tower& tower) {
    for (const Floor& floor : tower.Floors) {
        FloorController* controller = ControllerOf(floor);
        if (controller && controller->Gate() && controller->hasGate()) controller->Gate()->OpenGate();
    }
}

}  // namespace ps
