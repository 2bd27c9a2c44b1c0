#pragma once
// Places a UI object inside its parent's rectangle by anchors, pivot, anchored position and size
// delta (parent units, y up). It drives the x/y of the object's Transform local position (the pivot,
// relative to the parent's pivot); rotation and scale stay the Transform's own, so tweens of scale or
// rotation compose with the layout. Layout is recomputed lazily when an input changes, the parent's
// rectangle changes or the object is re-parented; reading rect() or any position brings it up to date.
// Main thread only. A RectTransform is not to be removed from a live object that has UI children.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_layout.h"

namespace ps::ui {

class Canvas;
class Graphic;
class CanvasGroup;
class AspectRatioFitter;
class RectMask2D;
class LayoutGroup;

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    Vector2 anchorMin() const { return rectSpec_.anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return rectSpec_.anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return rectSpec_.pivot; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return rectSpec_.anchoredPosition; }
    /// Moves the pivot relative to the anchors; the Transform follows at once.
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return rectSpec_.sizeDelta; }
    void SetSizeDelta(Vector2 v);
    /// Everything at once (one relayout).
    void SetSpec(const RectSpec& rectSpec);
    const RectSpec& rectSpec() const { return rectSpec_; }

    /// Sets the rect's size on one axis keeping the current anchors (adjusts sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// The own rectangle in local space (origin at the pivot), up to date.
    Rect rect();
    /// Up to date, then the four corners in UI world space (bottom-left, top-left, top-right, bottom-right).
    void GetWorldCorners(Vector2 out[4]);

    /// Brings layout up to date (parents first); cheap when nothing changed. Called by the UI walk.
    void EnsureLayout() { EnsureLayout(true); }
    /// EnsureLayout for a walk down the hierarchy, whose parent was brought up to date just before.
    void EnsureLayoutBelowFreshParent() { EnsureLayout(false); }
    /// Grows whenever rect() changes; children compare it to know when to relayout.
    uint32_t layoutVersion() const { return layoutVersion_; }

    // Set by the components that live beside it (no per-frame lookups).
    Graphic* graphic() const { return graphic_; }
    CanvasGroup* canvasGroup() const { return group_; }
    Canvas* canvas() const { return canvas_; }
    RectMask2D* mask() const { return mask_; }
    LayoutGroup* layoutGroup() const { return layoutGroup_; }
    void AttachGraphic(Graphic* g) { graphic_ = g; }
    void AttachCanvasGroup(CanvasGroup* g) { group_ = g; }
    void AttachCanvas(Canvas* c) {
        canvas_ = c;
        MarkDirty();
    }
    void AttachMask(RectMask2D* m) { mask_ = m; }
    void AttachLayoutGroup(LayoutGroup* g) { layoutGroup_ = g; }
    void AttachFitter(AspectRatioFitter* f) {
        fitter_ = f;
        MarkDirty();
    }
    /// Forces a relayout at the next read (an attached fitter or canvas changed its mind).
    void MarkDirty() { dirty_ = true; }

  private:
    RectTransform* ParentRect();
    void EnsureLayout(bool parentsToo);
    void Relayout(const Rect& parentRect);

    RectSpec rectSpec_{};
    Rect rect_{};
    bool dirty_ = true;
    uint32_t layoutVersion_ = 1;
    uint32_t parentVersionSeen_ = 0;
    const Transform* parentSeen_ = nullptr;
    RectTransform* parentRect_ = nullptr;
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Canvas* canvas_ = nullptr;
    AspectRatioFitter* fitter_ = nullptr;
    RectMask2D* mask_ = nullptr;
    LayoutGroup* layoutGroup_ = nullptr;
};

/// The RectTransform of `object`, added when it has none (every UI object needs one).
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace ps::ui
