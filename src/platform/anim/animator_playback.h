#pragma once
// The running state machine of one animator: parameter values, the current state and its time,
// cross-fades, and the events that a time step passes. Pure data and arithmetic, no scene.
//
// Rules:
// - Any-state transitions are checked before the current state's, each group in file order.
// - A transition with an exit time waits until the state's normalised time reaches it; for a
//   looping state with an exit time below 1 that point recurs every loop. A large step is split
//   at exit points, so the time left over continues in the next state.
// - Triggers used by a transition's conditions are cleared when it is taken.
// - During a cross-fade no new transition is taken, and both states advance and fire events.
// - Events fire once per pass (per loop for looping states), in time order, even when one
//   step crosses several loops or states. Events at time 0 fire on the first positive step, so
//   a zero-length state that is left at once fires none.
// - At most kMaxTransitionsPerUpdate transitions are taken in one Update (guards zero-length loops).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"

namespace ps {

/// One event passed by a step, in firing order.
struct FiredAnimationEvent {
    const AnimationEvent* event = nullptr;  // points into the controller; valid while it lives
    int state = -1;                         // the state whose timeline carried the event
    float offset = 0;                       // seconds into the step when it fired (internal ordering)
};

enum class ParameterAccess { Ok, Missing, WrongType };

class AnimatorPlayback {
  public:
    static constexpr int kMaxTransitionsPerUpdate = 8;

    AnimatorPlayback() = default;
    /// Starts in the controller's entry state with default parameter values.
    explicit AnimatorPlayback(std::shared_ptr<const AnimatorController> controller);

    /// Replaces the controller and rebinds. A null controller leaves the playback empty.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    const std::shared_ptr<const AnimatorController>& SharedController() const { return controller_; }

    /// Back to the entry state at time 0, every parameter to its default, no cross-fade.
    void Rebind();

    /// Advances by `seconds` (negative counts as 0) and appends the events passed to `fired`.
    /// Update(0, ...) takes transitions whose conditions already hold and fires no events.
    void Update(float seconds, std::vector<FiredAnimationEvent>& fired);

    ParameterAccess SetTrigger(std::string_view name);
    ParameterAccess ResetTrigger(std::string_view name);
    ParameterAccess SetBool(std::string_view name, bool value);
    ParameterAccess SetInteger(std::string_view name, int value);
    ParameterAccess SetFloat(std::string_view name, float value);
    /// Reads a parameter of the given kind into `out`; `out` is untouched unless Ok.
    ParameterAccess GetBool(std::string_view name, bool& out) const;
    ParameterAccess GetInteger(std::string_view name, int& out) const;
    ParameterAccess GetFloat(std::string_view name, float& out) const;
    /// Whether a trigger is set and waiting for a transition.
    ParameterAccess GetTrigger(std::string_view name, bool& out) const;

    /// Index of the current state, or -1 without a controller.
    int CurrentStateIndex() const { return current_.state; }
    /// Name of the current state; empty without a controller.
    std::string_view CurrentState() const;
    /// Time in the current state ÷ its duration; the whole part counts completed loops and keeps
    /// growing after a one-shot state ends. A zero-length state reads 1.
    float NormalizedTime() const { return NormalizedTimeOf(current_); }
    /// Where the current state's pose is, in [0, 1]: the loop's fraction, or 1 after a one-shot ends.
    float Phase() const { return PhaseOf(current_); }
    /// Seconds spent in the current state since it was entered (all loops).
    float StateTime() const { return static_cast<float>(current_.time); }

    bool IsInTransition() const { return previous_.state >= 0; }
    /// The state being faded out, or -1.
    int PreviousStateIndex() const { return previous_.state; }
    float PreviousPhase() const { return PhaseOf(previous_); }
    /// Weight of the current state in a cross-fade, in [0, 1]; 1 when not fading.
    float BlendWeight() const;

  private:
    struct Cursor {
        int state = -1;
        double time = 0;      // seconds since the state was entered, over all loops
        double firedTo = -1;  // events at or before this time have fired (-1: those at 0 are due)
    };

    const AnimatorState& StateOf(const Cursor& c) const { return controller_->states[c.state]; }
    float NormalizedTimeOf(const Cursor& c) const;
    float PhaseOf(const Cursor& c) const;
    float StateSpeed(const Cursor& c) const;

    bool ConditionsHold(const AnimatorTransition& t) const;
    bool Applies(const AnimatorTransition& t) const;
    bool ExitReached(const AnimatorTransition& t) const;
    /// The next state time (seconds since entry) at which `t`'s exit point is reached.
    double NextExit(const AnimatorTransition& t) const;
    const AnimatorTransition* ReadyTransition() const;
    void Begin(const AnimatorTransition& t);
    /// Moves `c` to state time `target`, appending the events passed; `speed` converts state
    /// seconds to step seconds and `offset` is the step's start within the Update.
    void AdvanceTo(Cursor& c, double target, float speed, float offset,
                   std::vector<FiredAnimationEvent>& fired) const;

    ParameterAccess Lookup(std::string_view name, AnimatorParameterType type, int& index) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    Cursor current_;
    Cursor previous_;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
};

}  // namespace ps
