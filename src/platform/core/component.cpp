#include "platform/core/component.h"

#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace ps {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}
Time& Component::time() const {
    return owner_->scene().time();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !dying_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    SyncLifecycle();
}

void Component::SyncLifecycle() {
    if (!owner_ || destroyed_) return;
    Scene& s = owner_->scene();
    if (!awoken_ && owner_->activeInHierarchy() && !dying_) {
        // Set before the call so that a nested sync cannot run Awake twice.
        awoken_ = true;
        Awake();
    }
    // Computed after Awake, which may have disabled the component; OnEnable is then skipped.
    const bool want = awoken_ && isActiveAndEnabled();
    if (want == enabledNotified_) return;
    enabledNotified_ = want;
    if (want) {
        s.AddToUpdateLists(*this);
        // Re-enabling before Start has run must not queue it twice.
        if (!started_ && !startQueued_) s.QueueStart(*this);
        OnEnable();
    } else {
        s.RemoveFromUpdateLists(*this);
        StopAllRoutines();
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        log::Warning("Cannot start a routine on \"" + owner_->name +
                     "\": the component is not active and enabled");
        return {};
    }
    // Set first, because the routine runs at once and may disable this component, whose cleanup
    // checks this flag.
    hasRoutines_ = true;
    return scene().routines().Start(std::move(routine), this);
}

bool Component::StopRoutine(RoutineHandle handle) {
    if (!owner_ || scene().routines().OwnerOf(handle) != this) return false;
    return scene().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (hasRoutines_ && owner_) scene().routines().StopAll(this);
    hasRoutines_ = false;
}

}  // namespace ps
