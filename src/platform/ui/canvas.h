#pragma once
// Root of a UI tree drawn over the world in screen space. A root canvas (no Canvas above it) scales
// its tree from the reference resolution to the screen ("scale with screen size") and places its own
// Transform so that UI world units are screen pixels (y up from the bottom edge). Canvases draw and
// take the pointer in sortingOrder (higher on top; equal orders by the time they were enabled).
// A nested canvas lays out like any other element and only adds its own sortingOrder.
// Root canvases are expected to be root objects or under unscaled parents. Main thread only.
#include <cstdint>
#include <span>

#include "platform/core/component.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_layout.h"

namespace ps::ui {

class RectTransform;

class Canvas : public Component {
  public:
    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    Vector2 referenceResolution() const { return reference_; }
    /// A size that is not positive is refused with an error.
    void SetReferenceResolution(Vector2 reference);
    /// 0 matches the screen width, 1 the height, values between blend (default 0).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    /// Screen pixels per reference unit for the current screen size.
    float scaleFactor() const;
    /// No Canvas above it (checked on every call: re-parenting a canvas is allowed).
    bool isRootCanvas() const;
    /// Its rect (added to the object if missing).
    RectTransform& rectTransform() const;

    /// Internal (RectTransform): places the canvas for the current screen and returns its rect.
    Rect ApplyScreen(bool force);

    /// Size of the screen in pixels, shared by every canvas (set each frame by the event system).
    static void SetScreenSize(Vector2 size);
    static Vector2 screenSize();
    /// Enabled canvases, bottom first. Do not keep the span across frames.
    static std::span<Canvas* const> ActiveCanvases();

  private:
    void Register();
    void Unregister();

    mutable RectTransform* rect_ = nullptr;
    int sortingOrder_ = 0;
    Vector2 reference_ = kReferenceResolution;
    float match_ = 0;
    bool registered_ = false;
    uint64_t enableSequence_ = 0;
    float appliedScale_ = -1;
    Vector2 appliedScreen_{-1, -1};
};

}  // namespace ps::ui
