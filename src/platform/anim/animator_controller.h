#pragma once
// Animator controllers as data: parameters, states with timed events, transitions on conditions.
// Built by the JSON loader (animator_controller_json.h); names are resolved to indices there, so
// a loaded controller is always consistent. Shared read-only between animators.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

/// Name of a parameter type as written in controller files ("Trigger", "Bool", "Int", "Float").
std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // bool/trigger: 0 or 1; int: a whole number
};

/// A named handler called when a state's time passes `time`, with an optional text argument.
struct AnimationEvent {
    float time = 0;         // seconds from the start of the state, within [0, duration]
    std::string handler;    // e.g. "OnEndAttack"
    std::string stringArg;  // passed to handlers that take a text; empty when none
};

struct AnimatorState {
    std::string name;
    float duration = 1;  // seconds; 0 only for a non-looping state
    bool loop = false;
    float speed = 1;                     // multiplies the animator's speed while in this state
    std::vector<AnimationEvent> events;  // sorted by time (stable for equal times)
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// Name of a condition mode as written in controller files ("If", "IfNot", ...).
std::string_view ToString(ConditionMode mode);

struct AnimatorCondition {
    int parameter = 0;  // index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;  // for Greater, Less, Equals, NotEqual
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;                       // state index, or kAnyState
    int to = 0;                                 // state index
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time of `from` (1 = its end) when hasExitTime
    float duration = 0;               // cross-fade in seconds; 0 switches at once
    bool canTransitionToSelf = true;  // any-state only: may restart the state it leads to
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones are checked before the others
    int entryState = 0;

    /// Index of the parameter called `name`, or nullopt.
    std::optional<int> FindParameter(std::string_view name) const;
    /// Index of the state called `name`, or nullopt.
    std::optional<int> FindState(std::string_view name) const;
};

}  // namespace ps
