#pragma once
// The gate that closes a floor until a key opens it. Its animator has the trigger "Init", the bool
// "Open" and, at the end of the opening, the event "EndAnimation".
#include "platform/anim/animation_event_table.h"
#include "platform/core/component.h"

namespace ps {

class Animator;

class GateController : public ps::Component, public ps::IAnimationEventReceiver {
  public:
    /// Set by the template.
    ps::Animator* anim = nullptr;

    /// Closed again: trigger "Init", "Open" false.
    void OnEnable() override;
    /// Starts the opening ("Open" true).
    void OpenGate();
    /// End of the opening: the floor holding the gate becomes targetable and the gate goes away.
    void EndAnimation();

    void RegisterAnimationEvents(ps::AnimationEventTable& table) override;
};

}  // namespace ps
