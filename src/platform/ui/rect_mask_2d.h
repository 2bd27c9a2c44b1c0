#pragma once
// Clips everything below it to its rect (as an axis-aligned screen rectangle): nothing is drawn
// outside and the pointer does not hit the clipped parts. For scroll views.
#include "platform/core/component.h"

namespace ps::ui {

class RectTransform;

class RectMask2D : public Component {
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    RectTransform* rect_ = nullptr;
};

}  // namespace ps::ui
