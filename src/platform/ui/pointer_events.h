#pragma once
// Pointer event interfaces. A component implements the ones it wants (alongside ps::Component);
// the event system finds the first object from the hit element upwards that has a component with the
// interface, and calls every enabled component of that object that implements it.
#include "platform/base/math.h"

namespace ps {
class GameObject;
}

namespace ps::ui {

/// The pointer as events see it. Positions are screen pixels (y down, origin top-left), like Input.
/// The object pointers are valid only during the callback; do not keep them.
struct PointerEventData {
    Vector2 position;                    // where the pointer is now
    Vector2 delta;                       // movement since the last frame
    Vector2 pressPosition;               // where the current press went down
    GameObject* pointerPress = nullptr;  // object that received the pointer down (or will get the click)
    GameObject* pointerDrag = nullptr;   // object that receives the drag events of this press
    GameObject* pointerEnter = nullptr;  // object under the pointer that received the last enter
    GameObject* pointerCurrentRaycast = nullptr;  // topmost hit element this frame, or nullptr
    bool dragging = false;                        // a drag began for this press
    bool eligibleForClick = false;  // still a tap: the pointer has not moved beyond the drag threshold
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    /// Sent to the object that got the pointer down, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    /// Down and up on the same object without moving beyond the drag threshold.
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    /// Every frame the pointer moves during a drag.
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace ps::ui
