#pragma once
// A scroll view: dragging moves `content` inside the viewport (this object's rect unless set), with
// inertia after release and an elastic (or clamped) edge. A linked horizontal scrollbar shows the
// position and moves the content when its value changes. The content is expected to be a child of
// the viewport (or of an unscaled object inside it).
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect.h"

namespace ps::ui {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    ~ScrollRect() override;

    /// Raised with the normalised position whenever the content moved this frame.
    Event<Vector2> onValueChanged;

    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the elastic edge takes to pull back (roughly)
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    RectTransform* content() const { return content_; }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform& viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    Scrollbar* horizontalScrollbar() const { return scrollbar_; }
    /// Links a scrollbar both ways (nullptr unlinks).
    void SetHorizontalScrollbar(Scrollbar* scrollbar);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    /// 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

  private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    /// Content and view bounds in the viewport's local space; content grown to the view when smaller.
    bool ComputeBounds(Bounds& view, Bounds& contentBounds) const;
    /// How far the content (moved by `delta`) must move back to sit inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedAxis(int axis, float value);
    void UpdateScrollbar(Vector2 offset);
    void UnlinkScrollbar();

    RectTransform* rect_ = nullptr;
    RectTransform* viewport_ = nullptr;
    RectTransform* content_ = nullptr;
    Scrollbar* scrollbar_ = nullptr;
    ObjectRef scrollbarObject_;
    ScopedSubscription scrollbarListener_;
    Vector2 velocity_{};
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 previousPosition_{};
    bool dragging_ = false;
    bool updatingScrollbar_ = false;
};

}  // namespace ps::ui
