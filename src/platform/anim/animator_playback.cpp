/*
 * Advances a state machine in slices of time and collects the timeline events that the slices
 * pass. Update alternates between taking a ready transition and moving time on, up to the nearest
 * exit point, the end of a cross-fade or the end of the step. A slice moves one cursor, or two
 * during a cross-fade, and a cursor remembers how far its events have fired so that the next slice
 * does not repeat them. Parameters of every kind share one float array, written by the setters and
 * read by the transition conditions. A current state of -1 means there is nothing to play.
 */
#include "platform/anim/animator_playback.h"
#include "platform/base/stable_sort_in_place.h"

#include <algorithm>
#include <cmath>

namespace ps {
namespace {

// Tolerance (relative to a state's duration) for landing on an exit point.
constexpr double kExitTolerance = 1e-7;
// Loops of one state replayed in a single step before the rest is skipped without events.
constexpr double kMaxLoopsPerStep = 1000;

}  // namespace

AnimatorPlayback::AnimatorPlayback(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void AnimatorPlayback::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

void AnimatorPlayback::Rebind() {
    values_.clear();
    current_ = {};
    previous_ = {};
    blendElapsed_ = blendDuration_ = 0;
    // Without a usable entry state the cursor stays at -1, which makes Update return at once and
    // gives the state queries their empty answers.
    if (!controller_ || controller_->entryState < 0 ||
        controller_->entryState >= static_cast<int>(controller_->states.size()))
        return;
    values_.reserve(controller_->parameters.size());
    // Values must stay in the controller's parameter order, because conditions and Lookup use the
    // controller's index directly.
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    current_.state = controller_->entryState;
}

std::string_view AnimatorPlayback::CurrentState() const {
    return current_.state >= 0 ? std::string_view(StateOf(current_).name) : std::string_view();
}

float AnimatorPlayback::NormalizedTimeOf(const Cursor& c) const {
    if (c.state < 0) return 0;
    const float d = StateOf(c).duration;
    return d > 0 ? static_cast<float>(c.time / d) : 1.0f;
}

// Five seconds into a 2 second state gives 0.5 when it loops (5 mod 2 is 1, over 2) and 1 when it
// does not, where NormalizedTimeOf gives 2.5 for both.
float AnimatorPlayback::PhaseOf(const Cursor& c) const {
    if (c.state < 0) return 0;
    const AnimatorState& s = StateOf(c);
    if (s.duration <= 0) return 1;
    if (s.loop) return static_cast<float>(std::fmod(c.time, static_cast<double>(s.duration)) / s.duration);
    return static_cast<float>(std::min(1.0, c.time / s.duration));
}

float AnimatorPlayback::StateSpeed(const Cursor& c) const {
    return c.state >= 0 ? StateOf(c).speed : 0.0f;
}

float AnimatorPlayback::BlendWeight() const {
    if (!IsInTransition() || blendDuration_ <= 0) return 1;
    return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

// An empty condition list passes. Equals and NotEqual compare floats exactly, with no tolerance.
bool AnimatorPlayback::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const float v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool AnimatorPlayback::Applies(const AnimatorTransition& t) const {
    // An any-state transition into the state already playing must opt in; otherwise a condition
    // that stays true would restart that state again and again.
    if (t.from == AnimatorTransition::kAnyState) return t.canTransitionToSelf || t.to != current_.state;
    return t.from == current_.state;
}

bool AnimatorPlayback::ExitReached(const AnimatorTransition& t) const {
    const AnimatorState& s = StateOf(current_);
    const double d = s.duration;
    if (d <= 0) return true;
    const double point = static_cast<double>(t.exitTime) * d;
    const double tol = kExitTolerance * d;
    // Here the point lies on the total time and stays reached once passed: exit time 1.5 on a 2
    // second state holds from 3 seconds on.
    if (!s.loop || t.exitTime >= 1) return current_.time >= point - tol;
    const double local = std::fmod(current_.time, d);
    // On a loop with an exit time below 1 the point must be landed on, not merely passed: with a 2
    // second loop and exit time 0.5, time 3 gives local 1 and matches, while 3.5 gives 1.5 and
    // does not. The second test serves an exit time of 0, where rounding can leave local just
    // under the duration.
    return std::abs(local - point) <= tol || (point <= tol && d - local <= tol);
}

// Update asks for this only after ReadyTransition has found nothing, so the exit is still ahead
// and the duration is above zero, as the division needs.
double AnimatorPlayback::NextExit(const AnimatorTransition& t) const {
    const AnimatorState& s = StateOf(current_);
    const double d = s.duration;
    const double point = static_cast<double>(t.exitTime) * d;
    if (!s.loop || t.exitTime >= 1) return point;
    double next = std::floor(current_.time / d) * d + point;
    // At 3.5 seconds of a 2 second loop with exit time 0.5, the sum is 2 + 1 = 3, already behind,
    // so the answer becomes 5. The tolerance keeps a cursor that has just landed on a point from
    // getting the same one again.
    if (next <= current_.time + kExitTolerance * d) next += d;
    return next;
}

// List order is the only priority: the first transition that passes all three tests wins.
const AnimatorTransition* AnimatorPlayback::ReadyTransition() const {
    for (const auto& t : controller_->transitions) {
        if (!Applies(t) || !ConditionsHold(t)) continue;
        if (t.hasExitTime && !ExitReached(t)) continue;
        return &t;
    }
    return nullptr;
}

void AnimatorPlayback::Begin(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger)
            values_[c.parameter] = 0;
    if (t.duration > 0) {
        // The whole cursor is copied, so the outgoing state goes on from its own time without
        // firing its past events again. No running fade is overwritten, since Update begins
        // nothing during one.
        previous_ = current_;
        blendElapsed_ = 0;
        blendDuration_ = t.duration;
    } else {
        previous_ = {};
        blendElapsed_ = blendDuration_ = 0;
    }
    // A fresh cursor restarts the time and makes events at 0 due again, even when a state
    // transitions to itself.
    current_ = {};
    current_.state = t.to;
}

void AnimatorPlayback::AdvanceTo(Cursor& c, double target, float speed, float offset,
                                 std::vector<FiredAnimationEvent>& fired) const {
    // Without forward movement firedTo stays as it is, so events at 0 remain due. A negative speed
    // therefore never moves a state.
    if (target <= c.time) return;
    const AnimatorState& s = StateOf(c);
    const double start = c.time;
    const double d = s.duration;
    // Events within the landing tolerance count as reached, so an event placed exactly on an
    // exit point fires before the state is left.
    const double hi = target + kExitTolerance * std::max(d, 1e-3);
    double lo = c.firedTo;
    auto emit = [&](const AnimationEvent& e, double at) {
        // Dividing by the speed turns state seconds into step seconds: an event 1 second ahead at
        // speed 2, in a slice that starts 0.25 into the Update, gets 0.75.
        const float when =
            offset + (speed > 0 ? static_cast<float>(std::max(0.0, at - start) / speed) : 0.0f);
        fired.push_back({&e, c.state, when});
    };
    if (!s.loop) {
        for (const auto& e : s.events)
            if (e.time > lo && e.time <= hi) emit(e, e.time);
    } else if (!s.events.empty()) {
        // Only the lower bound moves, so the oldest loops lose their events while the time still
        // goes all the way to target.
        if ((hi - std::max(lo, 0.0)) / d > kMaxLoopsPerStep) lo = hi - kMaxLoopsPerStep * d;
        // A fresh cursor moved to 4.6 in a 2 second loop with an event at 0.5 visits loops 0 to 2
        // and fires at 0.5, 2.5 and 4.5.
        const double firstLoop = std::max(0.0, std::floor(lo / d));
        const double lastLoop = std::floor(hi / d);
        for (double k = firstLoop; k <= lastLoop; ++k) {
            for (const auto& e : s.events) {
                const double at = k * d + e.time;
                if (at > lo && at <= hi) emit(e, at);
            }
        }
    }
    // The stored bound includes the tolerance, so an event fired slightly early at an exit point
    // does not fire again in the next slice.
    c.firedTo = std::max(c.firedTo, hi);
    c.time = target;
}

void AnimatorPlayback::Update(float seconds, std::vector<FiredAnimationEvent>& fired) {
    if (current_.state < 0) return;
    const float total = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    float remaining = total;
    int taken = 0;
    while (true) {
        // Testing before the time check lets Update(0) take transitions, and testing again after a
        // slice acts on an exit point just reached. Once the limit is used up, the remaining time
        // is simply played out.
        if (!IsInTransition() && taken < kMaxTransitionsPerUpdate) {
            if (const AnimatorTransition* t = ReadyTransition()) {
                Begin(*t);
                ++taken;
                continue;
            }
        }
        if (remaining <= 0) break;

        float step = remaining;
        double exitTarget = -1;
        const float speed = StateSpeed(current_);
        if (IsInTransition()) {
            // The slice stops where the fade ends, so transitions are looked at again from that
            // moment.
            step = std::min(step, std::max(0.0f, blendDuration_ - blendElapsed_));
        } else if (taken < kMaxTransitionsPerUpdate && speed > 0) {
            // The nearest exit whose conditions hold ends the slice. At 0.8 seconds and speed 1,
            // with an exit at 1 and 0.5 seconds to spend, the slice is 0.2 and 0.3 is left for
            // what follows.
            for (const auto& t : controller_->transitions) {
                if (!t.hasExitTime || !Applies(t) || !ConditionsHold(t)) continue;
                const double at = NextExit(t);
                const float wait = static_cast<float>((at - current_.time) / speed);
                if (wait < step) {
                    step = std::max(0.0f, wait);
                    exitTarget = at;
                }
            }
        }

        const size_t first = fired.size();
        const float offset = total - remaining;
        if (IsInTransition()) {
            const float prevSpeed = StateSpeed(previous_);
            AdvanceTo(previous_, previous_.time + static_cast<double>(step) * prevSpeed, prevSpeed, offset,
                      fired);
        }
        // Landing on the exact exit time, not one recomputed from the rounded float step, lets
        // ExitReached recognise it on the next pass.
        const double target =
            exitTarget >= 0 ? exitTarget : current_.time + static_cast<double>(step) * speed;
        AdvanceTo(current_, target, speed, offset, fired);
        // The two cursors append one after the other, so their events must be merged by offset.
        // Equal offsets keep the outgoing state's event first, and entries from before this slice
        // are not touched.
        ps::StableSortInPlace(
            fired.begin() + static_cast<std::ptrdiff_t>(first), fired.end(),
            [](const FiredAnimationEvent& a, const FiredAnimationEvent& b) { return a.offset < b.offset; });

        if (IsInTransition()) {
            blendElapsed_ += step;
            if (blendElapsed_ >= blendDuration_) {
                previous_ = {};
                blendElapsed_ = blendDuration_ = 0;
            }
        }
        remaining -= step;
        if (step <= 0 && exitTarget < 0 && !IsInTransition()) break;  // nothing can move any more
    }
}

ParameterAccess AnimatorPlayback::Lookup(std::string_view name, AnimatorParameterType type,
                                         int& index) const {
    if (!controller_) return ParameterAccess::Missing;
    auto found = controller_->FindParameter(name);
    if (!found) return ParameterAccess::Missing;
    if (controller_->parameters[*found].type != type) return ParameterAccess::WrongType;
    // The index is written only on success, so callers must check the result before they use it.
    index = *found;
    return ParameterAccess::Ok;
}

ParameterAccess AnimatorPlayback::SetTrigger(std::string_view name) {
    int i = 0;
    const auto r = Lookup(name, AnimatorParameterType::Trigger, i);
    if (r == ParameterAccess::Ok) values_[i] = 1;
    return r;
}

ParameterAccess AnimatorPlayback::ResetTrigger(std::string_view name) {
    int i = 0;
    const auto r = Lookup(name, AnimatorParameterType::Trigger, i);
    if (r == ParameterAccess::Ok) values_[i] = 0;
    return r;
}

ParameterAccess AnimatorPlayback::SetBool(std::string_view name, bool value) {
    int i = 0;
    const auto r = Lookup(name, AnimatorParameterType::Bool, i);
    if (r == ParameterAccess::Ok) values_[i] = value ? 1.0f : 0.0f;
    return r;
}

ParameterAccess AnimatorPlayback::SetInteger(std::string_view name, int value) {
    int i = 0;
    const auto r = Lookup(name, AnimatorParameterType::Int, i);
    if (r == ParameterAccess::Ok) values_[i] = static_cast<float>(value);
    return r;
}

ParameterAccess AnimatorPlayback::SetFloat(std::string_view name, float value) {
    int i = 0;
    const auto r = Lookup(name, AnimatorParameterType::Float, i);
    if (r == ParameterAccess::Ok) values_[i] = value;
    return r;
}

ParameterAccess AnimatorPlayback::GetBool(std::string_view name, bool& out) const {
    int i = 0;
    const auto r = Lookup(name, AnimatorParameterType::Bool, i);
    if (r == ParameterAccess::Ok) out = values_[i] != 0;
    return r;
}

ParameterAccess AnimatorPlayback::GetTrigger(std::string_view name, bool& out) const {
    int i = 0;
    const auto r = Lookup(name, AnimatorParameterType::Trigger, i);
    if (r == ParameterAccess::Ok) out = values_[i] != 0;
    return r;
}

ParameterAccess AnimatorPlayback::GetInteger(std::string_view name, int& out) const {
    int i = 0;
    const auto r = Lookup(name, AnimatorParameterType::Int, i);
    if (r == ParameterAccess::Ok) out = static_cast<int>(values_[i]);
    return r;
}

ParameterAccess AnimatorPlayback::GetFloat(std::string_view name, float& out) const {
    int i = 0;
    const auto r = Lookup(name, AnimatorParameterType::Float, i);
    if (r == ParameterAccess::Ok) out = values_[i];
    return r;
}

}  // namespace ps
