/*
 * While `interacted` is false, opens closed gates two parents up and gives the hero the key before
 * the base interaction.
 */
#include "battle/key_gate_controller.h"

#include "battle/character.h"
#include "battle/character_floor_links.h"

namespace ps {

void KeyGateController::StartInteract(Character* hero) {
    if (!interacted) {
        if (data && data->Parent && data->Parent->Parent) OpenClosedGates(*data->Parent->Parent);
        if (hero) hero->GetKey();
    }
    InteractObjController::StartInteract(hero);
}

}  // namespace ps
