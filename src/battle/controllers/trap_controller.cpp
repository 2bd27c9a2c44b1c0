/*
 * Starts the trap's strike when the hero arrives and leaves the outcome to OnStopInteract, which
 * the strike's animation event calls.
 */
#include "battle/controllers/trap_controller.h"

#include "battle/controllers/character.h"
#include "platform/anim/animator.h"

namespace ps {

void TrapController::StartInteract(Character* hero) {
    InteractObjController::StartInteract(hero);
    if (animator) animator->SetTrigger("Attack");
}

void TrapController::OnStopInteract() {
    // A repeated event ends here, so the hero is killed or released once for each strike.
    if (interacted) return;
    HideLabel();
    interacted = true;
    if (character) {
        if (character->WillDie())
            character->ObjKillCharacter();
        else
            character->OnInteractAnimCompleted();
    }
    Remove();
}

void TrapController::RegisterAnimationEvents(ps::AnimationEventTable& table) {
    table.Add("OnStopInteract", ps::AnimationEventTable::Handler([this] { OnStopInteract(); }), this);
}

}  // namespace ps
