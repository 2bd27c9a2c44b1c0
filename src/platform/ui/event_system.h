#pragma once
// Routes the engine's primary pointer to the UI each frame, in the BeforeUpdate phase, so world code
// running in Update can ask whether the UI took the pointer:
//   * the topmost raycast target under the pointer is the hit (canvas order, then hierarchy order);
//   * down goes to the first object from the hit upwards with an IPointerDownHandler, up to that same
//     object wherever the pointer is released;
//   * click when down and up land on the same click handler and the pointer never moved beyond the
//     drag threshold;
//   * begin drag / drag / end drag go to the first IDragHandler above the hit, once the pointer moved
//     beyond the threshold (a pressed object that is not the drag object then gets its pointer up);
//   * enter / exit follow the hit as it changes, for every object between the old and new hit and
//     their common parent.
// Main thread only. One event system per engine: engine.uiEvents().
#include "platform/core/engine.h"
#include "platform/core/frame_system.h"
#include "platform/core/object_ref.h"
#include "platform/ui/pointer_events.h"

namespace ps::ui {

/// One frame of pointer input as the router needs it.
struct PointerInput {
    Vector2 position;   // screen pixels, y down
    bool down = false;  // went down this frame
    bool held = false;  // held (after the down edge)
    bool up = false;    // went up this frame
    Vector2 screenSize{1080, 1920};
};

class EventSystem : public FrameSystem {
  public:
    /// Registers in `engine`'s BeforeUpdate phase and becomes engine.uiEvents(). Must not outlive
    /// `engine`.
    explicit EventSystem(Engine& engine);
    /// A router not attached to any engine (driven through Process).
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// Screen pixels the pointer must travel from the press before a drag begins and a tap stops being one.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0 ? pixels : 0; }

    /// A UI raycast target is under the pointer this frame.
    bool IsPointerOverUI() const { return overUI_; }
    /// The press in progress (or released this frame) went down on the UI: world input must ignore it.
    bool PointerTakenByUI() const { return takenByUI_; }
    /// The hit element's object this frame, or nullptr.
    GameObject* hoveredObject() const { return hovered_.Get(); }

    void Tick(Engine& engine, FramePhase phase) override;
    /// Runs one frame of routing for `input` (Tick does this with the engine's Input).
    void Process(const PointerInput& input);

  private:
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Move(GameObject* hit);
    void Release(GameObject* hit);

    Engine* engine_ = nullptr;
    PointerEventData data_{};
    ObjectRef hovered_, press_, click_, drag_;
    Vector2 lastPosition_{};
    float dragThreshold_ = 10;
    bool hasLastPosition_ = false;
    bool pressing_ = false;
    bool dragging_ = false;
    bool overUI_ = false;
    bool takenByUI_ = false;
};

/// For world input code: the current press belongs to the UI of `engine` (false when it has no event
/// system).
inline bool PointerTakenByUI(const Engine& engine) {
    const EventSystem* es = engine.uiEvents();
    return es && es->PointerTakenByUI();
}

}  // namespace ps::ui
