#include "screens/widgets/pulsing_object.h"

#include "platform/core/engine.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"

namespace ps {

void PulsingObject::OnEnable() {
    if (!canPulse) return;
    pulseTween_.Kill();
    pulseTween_ = ps::tween::NewSequence(engine().tweens());
    pulseTween_.Append(ps::tween::ScaleTo(transform(), ps::Vector3::One() * shrinkScale, pulseFrequency))
        .Append(ps::tween::ScaleTo(transform(), ps::Vector3::One(), pulseFrequency))
        .SetLoops(-1)
        .SetTarget(gameObject());
}

void PulsingObject::OnDisable() {
    StopPulse();
}

void PulsingObject::StopPulse() {
    pulseTween_.Kill();
    pulseTween_ = {};
    if (ps::TweenManager* tweens = engine().tweens()) tweens->KillTarget(transform());
}

}  // namespace ps
