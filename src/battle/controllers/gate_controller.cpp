/*
 * Drives the gate through its animator: OpenGate only starts the opening, and the animation event
 * at its end calls EndAnimation, which enables the floor's collider and then deactivates the gate
 * object.
 */
#include "battle/controllers/gate_controller.h"

#include "battle/controllers/floor_controller.h"
#include "platform/anim/animator.h"

namespace ps {

void GateController::OnEnable() {
    if (!anim) return;
    anim->SetTrigger("Init");
    anim->SetBool("Open", false);
}

void GateController::OpenGate() {
    if (anim) anim->SetBool("Open", true);
}

void GateController::EndAnimation() {
    if (FloorController* floor = GetComponentInParent<FloorController>()) floor->EnableBoxCollider();
    gameObject().SetActive(false);
}

void GateController::RegisterAnimationEvents(ps::AnimationEventTable& table) {
    table.Add("EndAnimation", ps::AnimationEventTable::Handler([this] { EndAnimation(); }), this);
}

}  // namespace ps
