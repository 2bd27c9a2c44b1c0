#pragma once
// A bar with a handle: value 0..1 along its direction, size 0..1 is the handle's share of the bar.
// Pressing the bar moves the handle under the pointer; dragging moves it with the pointer. The handle
// is a child RectTransform whose anchors the scrollbar drives.
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace ps::ui {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Component, public IPointerDownHandler, public IDragHandler {
  public:
    /// Raised with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    void Awake() override;

    float value() const { return value_; }
    /// Clamped to 0..1 (NaN becomes 0); raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    /// Clamped to 0..1.
    void SetSize(float s);
    ScrollbarDirection direction() const { return direction_; }
    void SetDirection(ScrollbarDirection d);
    RectTransform* handleRect() const { return handle_; }
    void SetHandleRect(RectTransform* handle);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

  private:
    bool Horizontal() const;
    bool Reversed() const;
    void UpdateVisuals();
    /// Moves the handle centre to `screenPoint` (minus the grab offset).
    void DragTo(Vector2 screenPoint);
    RectTransform& TrackRect() const;

    RectTransform* rect_ = nullptr;
    RectTransform* handle_ = nullptr;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
    float value_ = 0;
    float size_ = 0.2f;
    float grabOffset_ = 0;  // pointer minus handle centre along the axis, track units
    bool interactable_ = true;
};

}  // namespace ps::ui
