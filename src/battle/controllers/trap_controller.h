#pragma once
// A trap: strikes whatever the outcome; the end of its strike ("OnStopInteract" animation event)
// ends the hero's encounter and returns the trap to the pool.
#include "battle/controllers/interact_obj_controller.h"
#include "platform/anim/animation_event_table.h"

namespace ps {

class TrapController : public InteractObjController, public ps::IAnimationEventReceiver {
  public:
    /// Base step, then "Attack".
    void StartInteract(Character* character) override;
    /// Label off, Interacted; ends the hero's encounter (its death when it loses); Remove.
    void OnStopInteract() override;

    void RegisterAnimationEvents(ps::AnimationEventTable& table) override;
};

}  // namespace ps
