#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"

namespace ps {
namespace {

std::string Quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void Animator::Update() {
    Evaluate(time().deltaTime * speed_);
}

// The flag keeps the first enable from rebinding; only an enable that follows a disable restarts
// the playback.
void Animator::OnEnable() {
    if (wasDisabled_ && !keepStateOnDisable) Rebind();
    wasDisabled_ = false;
}

void Animator::OnDisable() {
    wasDisabled_ = true;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Room for the events of a busy step, so firing them does not allocate in a frame.
    constexpr size_t kEventRoom = 8;
    fired_.reserve(kEventRoom);
    spareBatch_.reserve(kEventRoom);
    playback_.SetController(std::move(controller));
    // Stops a Dispatch that is under way, whose remaining events belong to the old controller.
    ++generation_;
    bound_ = false;
    validated_ = false;
    // Names already reported concern the old controller; the new one gets its own warnings.
    warned_.clear();
    unhandled_.clear();
}

// Leaves validated_ and the reported names alone, so the same controller is not checked and
// reported again.
void Animator::Rebind() {
    playback_.Rebind();
    ++generation_;
    bound_ = false;
}

void Animator::BindIfNeeded() {
    if (bound_) return;
    // Set before the receivers are asked, so one that evaluates this animator while registering
    // does not start a second bind.
    bound_ = true;
    // Without this, each Rebind would add the receivers' handlers once more and an event would
    // call them twice. Handlers added through RegisterHandler outside a bind stay.
    handlers_.RemovePulled();
    for (const auto& comp : gameObject().components()) {
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(comp.get());
        if (!receiver) continue;
        handlers_.pullingFrom_ = comp.get();
        receiver->RegisterAnimationEvents(handlers_);
        handlers_.pullingFrom_ = nullptr;
    }
    // Runs after the receivers have registered, as their handlers would otherwise be reported as
    // missing.
    if (!validated_) {
        validated_ = true;
        Validate();
    }
}

void Animator::Validate() {
    const AnimatorController* c = playback_.Controller();
    if (!c) return;
    for (const auto& state : c->states) {
        for (const auto& e : state.events) {
            if (handlers_.Has(e.handler)) continue;
            log::Error("Animator controller " + Quote(c->name) + ": state " + Quote(state.name) + " calls " +
                       Quote(e.handler) + ", which no component of " + Quote(gameObject().name) + " handles");
            unhandled_.push_back(e.handler);  // reported here; not again when it fires
        }
    }
}

void Animator::Evaluate(float seconds) {
    // Returns before binding, so components are first asked once there is a controller.
    if (!playback_.Controller()) return;
    BindIfNeeded();
    fired_.clear();
    playback_.Update(seconds, fired_);
    if (!fired_.empty()) Dispatch();
}

// Events run in the order they were fired. An event counts as unhandled when no handler ran, which
// includes the case that every matching handler's owner has left the object; each name is reported
// once per controller.
void Animator::Dispatch() {
    const unsigned generation = generation_;
    const auto keep = playback_.SharedController();  // events point into it
    auto isAlive = [this](const Component* owner) {
        for (const auto& comp : gameObject().components())
            if (comp.get() == owner) return true;
        return false;
    };
    // Handlers may evaluate this animator again, which reuses fired_: walk a copy, kept in a spare
    // buffer between dispatches so it is not allocated each time.
    std::vector<FiredAnimationEvent> batch = std::move(spareBatch_);
    batch.assign(fired_.begin(), fired_.end());
    // Returns the buffer on every way out, including the early return in the loop. It is declared
    // after `batch` and so is destroyed while `batch` still exists.
    struct GiveBack {
        std::vector<FiredAnimationEvent>& from;
        std::vector<FiredAnimationEvent>& to;
        ~GiveBack() { to = std::move(from); }
    } giveBack{batch, spareBatch_};
    for (const FiredAnimationEvent& f : batch) {
        // Tested between events only: when a handler disables the animator, the other handlers of
        // the same event still run, and the later events are dropped.
        if (generation != generation_ || !enabled()) return;
        const int ran = handlers_.Call(f.event->handler, f.event->stringArg, isAlive);
        if (ran == 0 && !Contains(unhandled_, f.event->handler)) {
            unhandled_.push_back(f.event->handler);
            log::Error("Animator controller " + Quote(keep->name) + ": state " +
                       Quote(keep->states[f.state].name) + " calls " + Quote(f.event->handler) +
                       ", which no component of " + Quote(gameObject().name) + " handles");
        }
    }
}

void Animator::RegisterHandler(std::string name, AnimationEventTable::Handler handler,
                               const Component* owner) {
    handlers_.Add(std::move(name), std::move(handler), owner);
}

void Animator::RegisterHandler(std::string name, AnimationEventTable::TextHandler handler,
                               const Component* owner) {
    handlers_.Add(std::move(name), std::move(handler), owner);
}

// Warns once per parameter name until the controller changes, whatever the kind of problem, so a
// call made every frame does not flood the log. The missing controller is tested first because the
// other texts need its name.
void Animator::Report(ParameterAccess access, std::string_view name, std::string_view kind) {
    if (access == ParameterAccess::Ok || Contains(warned_, name)) return;
    warned_.emplace_back(name);
    const AnimatorController* c = playback_.Controller();
    std::string text = "Animator on " + Quote(gameObject().name) + ": ";
    if (!c)
        text += "no controller, so parameter " + Quote(name) + " is ignored";
    else if (access == ParameterAccess::Missing)
        text += "parameter " + Quote(name) + " does not exist in controller " + Quote(c->name);
    else
        text += "parameter " + Quote(name) + " of controller " + Quote(c->name) + " is not a " +
                std::string(kind);
    log::Warning(text);
}

void Animator::SetTrigger(std::string_view n) {
    Report(playback_.SetTrigger(n), n, "Trigger");
}
void Animator::ResetTrigger(std::string_view n) {
    Report(playback_.ResetTrigger(n), n, "Trigger");
}
void Animator::SetBool(std::string_view n, bool v) {
    Report(playback_.SetBool(n, v), n, "Bool");
}
void Animator::SetInteger(std::string_view n, int v) {
    Report(playback_.SetInteger(n, v), n, "Int");
}
void Animator::SetFloat(std::string_view n, float v) {
    Report(playback_.SetFloat(n, v), n, "Float");
}

// `v` starts at false, so a read that stores nothing returns false after the warning; the other
// getters start at 0 in the same way.
bool Animator::GetBool(std::string_view n) {
    bool v = false;
    Report(playback_.GetBool(n, v), n, "Bool");
    return v;
}

int Animator::GetInteger(std::string_view n) {
    int v = 0;
    Report(playback_.GetInteger(n, v), n, "Int");
    return v;
}

float Animator::GetFloat(std::string_view n) {
    float v = 0;
    Report(playback_.GetFloat(n, v), n, "Float");
    return v;
}

// Empty without a controller or when the index is negative. The view points into the controller's
// state name, so copy it if it must outlive that controller.
std::string_view Animator::PreviousState() const {
    const AnimatorController* c = playback_.Controller();
    const int i = playback_.PreviousStateIndex();
    return c && i >= 0 ? std::string_view(c->states[i].name) : std::string_view();
}

}  // namespace ps
