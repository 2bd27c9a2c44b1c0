#pragma once
// Keeps its rect at a width / height ratio by driving the RectTransform's size (and, for the fit and
// envelope modes, its anchors and position: centred on the parent).
#include "platform/core/component.h"
#include "platform/ui/aspect_ratio_fit.h"
#include "platform/ui/rect_layout.h"

namespace ps::ui {

class RectTransform;

class AspectRatioFitter : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    AspectMode aspectMode() const { return mode_; }
    void SetAspectMode(AspectMode mode);
    /// Width divided by height; a ratio that is not a positive number is refused with an error.
    float aspectRatio() const { return ratio_; }
    void SetAspectRatio(float ratio);

    /// Internal (RectTransform): rewrites `rectSpec` for a parent of `parentSize`.
    void Adjust(Vector2 parentSize, RectSpec& rectSpec) const;

  private:
    RectTransform* rect_ = nullptr;
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1;
};

}  // namespace ps::ui
