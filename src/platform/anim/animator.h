#pragma once
// The animator component: runs an AnimatorController on its object, advancing every frame by the
// game's frame time × speed while enabled, and calls the handlers named by the events it passes.
// Drawing code reads CurrentState() and Phase() (plus the fading state during a cross-fade).
//
// Handlers come from components of the same object that implement IAnimationEventReceiver (asked
// when the animator binds) and from RegisterHandler. When it binds for a new controller, every
// event whose handler nobody provides is reported as an error naming the controller, the state
// and the object. Events are delivered after the step that passed them, in time order; if a
// handler disables, rebinds or re-targets the animator, the rest of that step's events are dropped.
// Parameter mistakes (unknown name, wrong kind) are warned about once per name and change nothing.
// Like a pooled object coming back fresh, an animator that is disabled and enabled again starts over
// from its entry state with default parameters, unless keepStateOnDisable is set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_event_table.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_playback.h"
#include "platform/core/component.h"

namespace ps {

class Animator : public Component {
  public:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Keep the state and parameters across a disable (default false: start over on enable).
    bool keepStateOnDisable = false;

    /// Uses `controller` from its entry state with default parameters (null: no controller).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return playback_.Controller(); }

    /// Multiplies the frame time (default 1; negative counts as 0).
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0.0f; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    /// Current values; false / 0 (with a warning) for a parameter that is missing or of another kind.
    bool GetBool(std::string_view name);
    int GetInteger(std::string_view name);
    float GetFloat(std::string_view name);

    /// Back to the entry state at time 0 with default parameters; asks the receivers for their
    /// handlers again.
    void Rebind();
    /// Advances by `seconds` now; Evaluate(0) applies transitions whose conditions hold and fires
    /// no events. While disabled the state still advances but events are dropped.
    void Evaluate(float seconds);

    /// Adds a handler for events called `name` (`owner`, when given, ties it to that component).
    void RegisterHandler(std::string name, AnimationEventTable::Handler handler,
                         const Component* owner = nullptr);
    void RegisterHandler(std::string name, AnimationEventTable::TextHandler handler,
                         const Component* owner = nullptr);
    AnimationEventTable& handlers() { return handlers_; }

    // For drawing.
    std::string_view CurrentState() const { return playback_.CurrentState(); }
    /// Time in the state ÷ its duration; the whole part counts loops (see AnimatorPlayback).
    float NormalizedTime() const { return playback_.NormalizedTime(); }
    /// Pose position in [0, 1] within the current state.
    float Phase() const { return playback_.Phase(); }
    bool IsInTransition() const { return playback_.IsInTransition(); }
    /// The state fading out, empty when not fading; its phase and the current state's weight.
    std::string_view PreviousState() const;
    float PreviousPhase() const { return playback_.PreviousPhase(); }
    float BlendWeight() const { return playback_.BlendWeight(); }
    const AnimatorPlayback& playback() const { return playback_; }

  private:
    void BindIfNeeded();
    void Validate();
    void Report(ParameterAccess access, std::string_view name, std::string_view kind);
    void Dispatch();

    AnimatorPlayback playback_;
    AnimationEventTable handlers_;
    std::vector<FiredAnimationEvent> fired_;
    std::vector<FiredAnimationEvent> spareBatch_;  // Dispatch's copy of fired_
    std::vector<std::string> warned_;              // parameter names already warned about
    std::vector<std::string> unhandled_;           // handler names already reported when fired
    float speed_ = 1;
    bool bound_ = false;
    bool validated_ = false;
    bool wasDisabled_ = false;
    unsigned generation_ = 0;  // changes on rebind and controller change
};

}  // namespace ps
