/*
 * Keeps a value and a handle size, both within 0..1, and shows them by placing the handle's
 * anchors inside its track. Setters store the new state and then call UpdateVisuals, so the handle
 * follows at once. Pointer input takes the reverse path: DragTo turns a screen point into a value
 * and hands it to SetValue, which notifies listeners.
 */
#include "platform/ui/scrollbar.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace ps::ui {

namespace {
float Clamped01(float v) {
    // NaN fails the first comparison and so becomes 0.
    return v > 0 ? (v < 1 ? v : 1) : 0;
}
}  // namespace

void Scrollbar::Awake() {
    rect_ = &EnsureRectTransform(gameObject());
    UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
    const float next = Clamped01(v);
    // An unchanged value stops here, so listeners that set the same value again cannot loop.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = Clamped01(v);
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    size_ = Clamped01(s);
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

bool Scrollbar::Horizontal() const {
    return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft;
}

bool Scrollbar::Reversed() const {
    return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
}

RectTransform& Scrollbar::TrackRect() const {
    // The handle usually sits in a sliding area; its parent's rect is the track.
    if (handle_)
        if (const Transform* p = handle_->transform().parent())
            if (auto* area = p->gameObject().GetComponent<RectTransform>()) return *area;
    return *rect_;
}

void Scrollbar::UpdateVisuals() {
    if (!handle_) return;
    // The handle travels over the part of the track it does not cover. Value 0.25 and size 0.2
    // give start 0.2 and end 0.4; reversed, 0.75 * 0.8 gives 0.6 to 0.8.
    const float start = (Reversed() ? 1 - value_ : value_) * (1 - size_);
    RectSpec rectSpec = handle_->rectSpec();
    if (Horizontal()) {
        rectSpec.anchorMin = {start, 0};
        rectSpec.anchorMax = {start + size_, 1};
    } else {
        rectSpec.anchorMin = {0, start};
        rectSpec.anchorMax = {1, start + size_};
    }
    // With no offset or extra size the handle fills exactly the span between its anchors.
    rectSpec.anchoredPosition = {};
    rectSpec.sizeDelta = {};
    handle_->SetSpec(rectSpec);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    if (!interactable_ || !CanvasGroup::AllowsInteraction(gameObject())) return;
    // Clears the offset of an earlier grab, so a press beside the handle centres it on the
    // pointer.
    grabOffset_ = 0;
    if (handle_) {
        RectTransform& track = TrackRect();
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(track, data.position, local)) {
            const Rect r = track.rect();
            const float pos = Horizontal() ? local.x - r.xMin() : local.y - r.yMin();
            const float length = Horizontal() ? r.width : r.height;
            const float start = (Reversed() ? 1 - value_ : value_) * (1 - size_) * length;
            const float end = start + size_ * length;
            if (pos >= start && pos <= end) {
                // On a track of 100 with size 0.2 and value 0.5 the handle spans 40..60. A press
                // at 45 stores -5, and DragTo at 45 computes (50 - 10) / 80 = 0.5, so the handle
                // does not jump.
                grabOffset_ = pos - (start + end) * 0.5f;  // keep the grab point under the pointer
                return;
            }
        }
    }
    DragTo(data.position);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (!interactable_ || !CanvasGroup::AllowsInteraction(gameObject())) return;
    DragTo(data.position);
}

void Scrollbar::DragTo(Vector2 screenPoint) {
    RectTransform& track = TrackRect();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screenPoint, local)) return;
    const Rect r = track.rect();
    const float length = Horizontal() ? r.width : r.height;
    const float free = length * (1 - size_);
    // A handle as long as the track has nowhere to go, and the division below would be by zero.
    if (!(free > 0)) return;
    const float pos = (Horizontal() ? local.x - r.xMin() : local.y - r.yMin()) - grabOffset_;
    const float v = (pos - size_ * length * 0.5f) / free;
    SetValue(Reversed() ? 1 - v : v);
}

}  // namespace ps::ui
