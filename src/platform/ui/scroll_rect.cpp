#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/ui_matrix.h"

namespace ps::ui {

namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Resistance of an elastic edge: the further out, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` (the usual smooth-damp form).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step would reach or pass the target, so it ends there with no speed and cannot swing
    // back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

ScrollRect::~ScrollRect() {
    // The listener captures this, so it must be removed before the object goes away.
    UnlinkScrollbar();
}

void ScrollRect::Awake() {
    rect_ = &EnsureRectTransform(gameObject());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Unlinked here too, while every component of the scene is still alive.
void ScrollRect::OnDestroy() {
    UnlinkScrollbar();
}

RectTransform& ScrollRect::viewport() const {
    return viewport_ ? *viewport_ : *rect_;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    UnlinkScrollbar();
    scrollbar_ = scrollbar;
    if (!scrollbar_) return;
    scrollbarObject_ = scrollbar_->gameObject().Ref();
    scrollbarListener_ = scrollbar_->onValueChanged.Subscribe([this](float v) {
        if (!updatingScrollbar_) SetHorizontalNormalizedPosition(v);
    });
}

void ScrollRect::UnlinkScrollbar() {
    scrollbarListener_.Reset();
    scrollbar_ = nullptr;
    scrollbarObject_ = {};
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& c) const {
    if (!content_ || !rect_) return false;
    RectTransform& vp = viewport();
    const Rect vr = vp.rect();
    view = {vr.min(), vr.max()};
    Affine2 toViewport;
    // A viewport squashed flat on an axis has no inverse; callers must then ignore both boxes.
    if (!Invert(WorldMatrix2D(vp.transform()), toViewport)) return false;
    Vector2 corners[4];
    content_->GetWorldCorners(corners);
    c.min = c.max = toViewport.Apply(corners[0]);
    for (const Vector2& w : corners) {
        const Vector2 p = toViewport.Apply(w);
        c.min = {std::min(c.min.x, p.x), std::min(c.min.y, p.y)};
        c.max = {std::max(c.max.x, p.x), std::max(c.max.y, p.y)};
    }
    // A content smaller than the view is treated as view-sized around its pivot.
    const Vector2 pivot = content_->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // View 100 and content 60 leave an excess of 40: pivot 0.5 adds 20 on each side, pivot 0
        // adds all 40 at the right or top.
        const float excess = Along(view.size(), axis) - Along(c.size(), axis);
        if (excess > 0) {
            SetAxis(c.min, axis, Along(c.min, axis) - excess * Along(pivot, axis));
            SetAxis(c.max, axis, Along(c.max, axis) + excess * (1 - Along(pivot, axis)));
        }
    }
    return true;
}

// With view 0..100 and content -50..250, a delta of 80 puts the left edge at 30, so the offset is
// -30; a delta of -100 leaves no gap and gives 0. Disabled axes and failed bounds also give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view, c;
    if (!ComputeBounds(view, c)) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float lo = Along(c.min, axis) + Along(delta, axis),
                    hi = Along(c.max, axis) + Along(delta, axis);
        if (lo > Along(view.min, axis))
            SetAxis(offset, axis, Along(view.min, axis) - lo);
        else if (hi < Along(view.max, axis))
            SetAxis(offset, axis, Along(view.max, axis) - hi);
    }
    return offset;
}

// Drags and LateUpdate move the content through here, so a disabled axis stays put.
// SetNormalizedAxis bypasses this and ignores those flags.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    if (!content_) return;
    const Vector2 now = content_->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (!(p == now)) content_->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() {
    Bounds view, c;
    if (!ComputeBounds(view, c)) return {};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Along(c.size(), axis) - Along(view.size(), axis);
        // Content -50..250 in view 0..100 hides 200 units, so the value is 50 / 200 = 0.25. It is
        // not clamped: an overstretched edge gives less than 0 or more than 1.
        const float v = hidden <= 0 ? (Along(view.min, axis) > Along(c.min, axis) ? 1.0f : 0.0f)
                                    : (Along(view.min, axis) - Along(c.min, axis)) / hidden;
        SetAxis(out, axis, v);
    }
    return out;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    Bounds view, c;
    if (!ComputeBounds(view, c) || !std::isfinite(value)) return;
    const float hidden = Along(c.size(), axis) - Along(view.size(), axis);
    // The inverse of normalizedPosition: with 200 units hidden and the view starting at 0, value
    // 0.5 wants the content's edge at -100.
    const float wantedMin = Along(view.min, axis) - value * hidden;
    const float move = wantedMin - Along(c.min, axis);
    if (std::fabs(move) < 1e-4f) return;
    Vector2 p = content_->anchoredPosition();
    SetAxis(p, axis, Along(p, axis) + move);
    content_->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedAxis(0, x);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content_ || !isActiveAndEnabled()) return;
    Vector2 local;
    // From the press, not from where the drag threshold was crossed: the content stays under the finger.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), data.pressPosition, local))
        return;
    pointerStart_ = local;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), data.position, local)) return;
    Vector2 position = contentStart_ + (local - pointerStart_);
    // The content has not moved yet, so the pending step goes in as the delta. Adding the offset
    // clamps fully; Elastic then gives part of the overshoot back.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view, c;
        if (ComputeBounds(view, c)) {
            if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    const float dt = time().unscaledDeltaTime;
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = content_->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = Along(velocity_, axis);
            float p = Along(position, axis);
            if (movementType == MovementType::Elastic && Along(offset, axis) != 0) {
                // The target is where the edge meets the view again. The spring starts from the
                // speed left by the drag.
                p = SmoothDamp(p, p + Along(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes decay independent of frame rate: at 0.135, two half-second steps
                // leave the same 13.5% as one full second. Below 1 unit per second motion stops
                // instead of creeping.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            SetAxis(velocity_, axis, v);
            SetAxis(position, axis, p);
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content_->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 measured = (content_->anchoredPosition() - previousPosition_) / dt;
        // Blending smooths jitter: a frame of 0.02 s takes a fifth of the new measurement, one of
        // 0.1 s or longer all of it.
        velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
    }
    // The velocity measurement and this comparison both need last frame's position, so it is
    // overwritten only afterwards.
    const bool moved = !(content_->anchoredPosition() == previousPosition_);
    previousPosition_ = content_->anchoredPosition();
    UpdateScrollbar(CalculateOffset({}));
    if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdateScrollbar(Vector2 offset) {
    if (!scrollbar_ || !scrollbarObject_.IsAlive()) return;
    Bounds view, c;
    if (!ComputeBounds(view, c)) return;
    // SetValue runs the listener added in SetHorizontalScrollbar. Without the flag, an
    // overstretched position clamped to 0 or 1 would be written back and snap the content to its
    // edge.
    updatingScrollbar_ = true;
    const float contentWidth = c.size().x;
    // Overstretch shrinks the handle: view 100, content 400 and offset 20 give 80 / 400 = 0.2
    // instead of 0.25.
    scrollbar_->SetSize(contentWidth > 0 ? (view.size().x - std::fabs(offset.x)) / contentWidth : 1);
    scrollbar_->SetValue(normalizedPosition().x);
    updatingScrollbar_ = false;
}

}  // namespace ps::ui
