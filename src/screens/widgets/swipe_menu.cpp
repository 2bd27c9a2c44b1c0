#include "screens/widgets/swipe_menu.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/scrollbar.h"

namespace ps {

namespace {

ps::Vector3 FlatScale(ps::Vector2 scale) {
    return {scale.x, scale.y, 0};
}

/// Linear step from `a` towards `b` by `t`, with `t` held to 0..1.
float ClampedLerp(float a, float b, float t) {
    return ps::Lerp(a, b, ps::Clamp01(t));
}

}  // namespace

void SwipeMenu::Start() {
    // The children are read only here, so items added or removed later are not noticed until Start
    // runs again.
    component_.clear();
    for (int i = 0; i < transform().childCount(); ++i) component_.push_back(transform().GetChild(i));
    const int n = static_cast<int>(component_.size());
    if (n < 2)
        ps::log::Warning("SwipeMenu \"" + gameObject().name + "\" has " + std::to_string(n) +
                         " items; it needs two or more to choose between");
    for (ps::Transform* item : component_) item->SetLocalScale(FlatScale(normalScale));
    // Five items lie 0.25 apart, at 0, 0.25, 0.5, 0.75 and 1. A single item gets a spacing of 1,
    // which avoids dividing by zero.
    distanceBetweenComponent_ = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    pos_.resize(component_.size());
    for (int i = 0; i < n; ++i)
        pos_[static_cast<size_t>(i)] = distanceBetweenComponent_ * static_cast<float>(i);
}

void SwipeMenu::Update() {
    if (!scrollbar) {
        if (!warnedNoScrollbar_)
            ps::log::Warning("SwipeMenu \"" + gameObject().name + "\" has no scroll bar");
        warnedNoScrollbar_ = true;
        return;
    }
    if (pos_.empty()) return;
    const bool held = engine().input().GetPointer();
    if (held)
        scrollPos_ = scrollbar->value();
    else
        Snap(time().unscaledDeltaTime);

    const float d = distanceBetweenComponent_;
    for (size_t i = 0; i < pos_.size(); ++i)
        if (std::fabs(scrollPos_ - pos_[i]) < d * 0.2f) selectedIndex_ = static_cast<int>(i);
    ScaleItems();
}

// Drags past a fifth of the spacing move on to the neighbour. With items 0.25 apart and the one at
// 0.25 selected, a release at 0.35 is outside its band of 0.05, so the item at 0.5, 0.15 away and
// within 0.2, pulls the bar although the old one is nearer. A release at 0.29 goes back to 0.25.
void SwipeMenu::Snap(float dt) {
    const float d = distanceBetweenComponent_;
    // Of the other items close enough to pull, only the nearest does: two pulling against each other
    // would hold the bar between them with neither selected.
    int nearest = -1;
    for (size_t i = 0; i < pos_.size(); ++i) {
        if (static_cast<int>(i) == selectedIndex_) continue;
        const float gap = std::fabs(scrollPos_ - pos_[i]);
        if (gap < d * 0.8f &&
            (nearest < 0 || gap < std::fabs(scrollPos_ - pos_[static_cast<size_t>(nearest)])))
            nearest = static_cast<int>(i);
    }
    for (size_t i = 0; i < pos_.size(); ++i) {
        const float gap = std::fabs(scrollPos_ - pos_[i]);
        if (static_cast<int>(i) == selectedIndex_) {
            if (gap >= d * 0.2f) continue;
            // Each step covers a share of the remaining distance, so the glide slows as it
            // arrives, and the clamp keeps a long frame from overshooting. Settling on the
            // selected item runs at twice the speed.
            scrollbar->SetValue(ClampedLerp(scrollbar->value(), pos_[i], 2 * snapSpeed * dt));
        } else {
            if (static_cast<int>(i) != nearest) continue;
            scrollbar->SetValue(ClampedLerp(scrollbar->value(), pos_[i], snapSpeed * dt));
        }
        scrollPos_ = scrollbar->value();
    }
}

void SwipeMenu::ScaleItems() {
    // A bar pulled beyond its ends leaves the sizes as they were.
    if (scrollPos_ < 0 || scrollPos_ > 1) return;
    const float d = distanceBetweenComponent_;
    for (size_t i = 0; i < pos_.size(); ++i) {
        const float b = std::fabs(pos_[i] - scrollPos_);
        if (b >= d) continue;
        // Blends from selectedScale on the item to normalScale one spacing away; with the default
        // scales, half a spacing gives 0.9.
        const ps::Vector2 scale = selectedScale + (normalScale - selectedScale) * ps::Clamp01(b / d);
        component_[i]->SetLocalScale(FlatScale(scale));
    }
}

}  // namespace ps
