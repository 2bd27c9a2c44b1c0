/*
 * Opens the closed gates of the key's tower before the base step, and skips this once the
 * encounter is over.
 */
#include "battle/controllers/key_gate_controller.h"

#include "battle/controllers/character.h"
#include "battle/session/character_floor_links.h"

namespace ps {

void KeyGateController::StartInteract(Character* hero) {
    if (!interacted) {
        if (data && data->Parent && data->Parent->Parent) OpenClosedGates(*data->Parent->Parent);
        if (hero) hero->GetKey();
    }
    InteractObjController::StartInteract(hero);
}

}  // namespace ps
