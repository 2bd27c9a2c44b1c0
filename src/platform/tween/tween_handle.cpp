#include "platform/tween/tween_handle.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"

namespace ps {

namespace {

TweenSlot* Resolve(TweenManagerId id, uint32_t index, uint32_t generation) {
    TweenManager* manager = TweenManager::FromId(id);
    return manager ? manager->Find(index, generation) : nullptr;
}

// A slot whose timing may still change: not started, not inside a sequence.
TweenSlot* Timeable(TweenManagerId id, uint32_t index, uint32_t generation, const char* option) {
    TweenSlot* s = Resolve(id, index, generation);
    if (!s) return nullptr;
    if (s->parent != 0 || s->locked || s->started) {
        log::Warning(std::string("Tween: ") + option +
                     " must be set before the tween starts or is added to a sequence");
        return nullptr;
    }
    return s;
}

}  // namespace

template <class Self>
TweenManager* TweenControls<Self>::manager() const {
    return TweenManager::FromId(manager_);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return Resolve(manager_, index_, generation_) != nullptr;
}

template <class Self>
Self& TweenControls<Self>::SetEase(Easing easing) {
    if (TweenSlot* s = Resolve(manager_, index_, generation_); s && !s->isSequence)
        s->easing = std::move(easing);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetEase(const AnimationCurve& curve) {
    if (TweenSlot* s = Resolve(manager_, index_, generation_); s && !s->isSequence)
        s->easing = Easing(std::make_shared<const AnimationCurve>(curve));
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (TweenSlot* s = Timeable(manager_, index_, generation_, "SetDelay")) {
        if (!std::isfinite(seconds) || seconds < 0) {
            log::Warning("Tween: delay " + std::to_string(seconds) + " is not a time; using 0");
            seconds = 0;
        }
        s->delay = seconds;
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int count, LoopType type) {
    if (TweenSlot* s = Timeable(manager_, index_, generation_, "SetLoops")) {
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    if (TweenSlot* s = Resolve(manager_, index_, generation_)) {
        if (s->started)
            log::Warning("Tween: SetRelative must be set before the tween starts");
        else
            s->track.relative = relative;
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetUnscaledTime(bool unscaled) {
    if (TweenSlot* s = Resolve(manager_, index_, generation_))
        s->clock = unscaled ? TweenTime::Unscaled : TweenTime::Scaled;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(ObjectRef target) {
    if (TweenSlot* s = Resolve(manager_, index_, generation_)) {
        s->target = target;
        s->targetPart = 0;
        s->hasTarget = target.handle().IsValid();
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(const GameObject& target) {
    return SetTarget(target.Ref());
}

template <class Self>
Self& TweenControls<Self>::From(TweenValue value) {
    if (TweenSlot* s = Resolve(manager_, index_, generation_)) manager()->ApplyFrom(*s, value);
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
    if (TweenSlot* s = Resolve(manager_, index_, generation_)) s->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenSlot* s = Resolve(manager_, index_, generation_)) s->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    if (TweenSlot* s = Resolve(manager_, index_, generation_)) s->onComplete = std::move(callback);
    return self();
}

template <class Self>
bool TweenControls<Self>::Kill(bool complete) const {
    TweenManager* owner = manager();
    return owner && owner->Kill(TweenHandle(manager_, index_, generation_), complete);
}

template <class Self>
bool TweenControls<Self>::Complete() const {
    return Kill(true);
}

template <class Self>
float TweenControls<Self>::Duration() const {
    const TweenSlot* s = Resolve(manager_, index_, generation_);
    return s ? s->duration : 0.0f;
}

// The member bodies are defined in this .cpp, so these instantiations are what other translation
// units link against; a further handle type would need its own line here.
template class TweenControls<TweenHandle>;
template class TweenControls<Sequence>;

// ---- Sequence ----

Sequence& Sequence::Append(TweenHandle tween) {
    if (TweenManager* m = manager()) m->AddChild(*this, tween, TweenManager::Place::Append, 0);
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    if (TweenManager* m = manager()) m->AddChild(*this, tween, TweenManager::Place::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float atTime, TweenHandle tween) {
    if (TweenManager* m = manager()) m->AddChild(*this, tween, TweenManager::Place::Insert, atTime);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = manager()) m->AddInterval(*this, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenManager* m = manager()) m->AddInterval(*this, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = manager())
        m->AddCallback(*this, std::move(callback), TweenManager::Place::Append, 0);
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (TweenManager* m = manager())
        m->AddCallback(*this, std::move(callback), TweenManager::Place::Insert, atTime);
    return *this;
}

}  // namespace ps
