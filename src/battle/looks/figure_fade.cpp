#include "battle/looks/figure_fade.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/shape_renderer.h"

namespace ps {

namespace {
constexpr size_t kRoom = 512;  // shapes of the largest figure with armour and weapon
}

void FigureFade::Awake() {
    found_.reserve(kRoom);
    entries_.reserve(kRoom);
}

void FigureFade::FadeOut(float delay, float seconds) {
    if (!faded_) {
        gameObject().GetComponentsInChildren<ShapeRenderer>(found_, true);
        entries_.clear();
        for (ShapeRenderer* shape : found_)
            entries_.push_back({shape, shape->color().a, shape->outlineColor().a});
    }
    wait_ = std::max(0.0f, delay);
    seconds_ = std::max(0.0f, seconds);
    elapsed_ = 0;
    running_ = true;
    faded_ = true;
}

void FigureFade::Restore() {
    if (faded_) Apply(1);
    running_ = false;
    faded_ = false;
}

void FigureFade::Update() {
    if (!running_) return;
    elapsed_ += time().deltaTime;
    const float t = elapsed_ - wait_;
    if (t < 0) return;
    const float visible = seconds_ > 0 ? std::clamp(1 - t / seconds_, 0.0f, 1.0f) : 0.0f;
    Apply(visible);
    if (visible <= 0) running_ = false;
}

void FigureFade::Apply(float visible) {
    for (const Entry& e : entries_) {
        e.shape->SetColor(e.shape->color().WithAlpha(e.fill * visible));
        e.shape->SetOutlineColor(e.shape->outlineColor().WithAlpha(e.outline * visible));
    }
}

}  // namespace ps
