#include "battle/looks/lift_off.h"

#include <algorithm>

#include "battle/looks/figure_fade.h"
#include "data/accessibility_options.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/ease.h"

namespace ps {

void LiftOff::Awake() {
    fade_ = GetComponent<FigureFade>();
    if (!fade_) fade_ = &gameObject().AddComponent<FigureFade>();
    rest_ = transform().localPosition();
}

void LiftOff::OnDisable() {
    if (!lifting_) return;
    lifting_ = false;
    transform().SetLocalPosition(rest_);
    if (fade_) fade_->Restore();
}

void LiftOff::Lift(float height, float seconds) {
    if (!lifting_) rest_ = transform().localPosition();
    height_ = ReducedMotion(engine()) ? 0 : height;
    seconds_ = std::max(0.01f, seconds);
    elapsed_ = 0;
    lifting_ = true;
    if (fade_) fade_->FadeOut(0, seconds_);
}

void LiftOff::Update() {
    if (!lifting_ || elapsed_ >= seconds_) return;
    elapsed_ += time().deltaTime;
    const float t = std::clamp(elapsed_ / seconds_, 0.0f, 1.0f);
    // Up in the world, whatever the floor's own turn and scale.
    ps::Vector3 at = transform().parent() ? transform().parent()->TransformPoint(rest_) : rest_;
    at.y += height_ * ps::ease::OutQuad(t);
    transform().SetPosition(at);
}

}  // namespace ps
