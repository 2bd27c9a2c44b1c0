#pragma once
// A world-space progress bar: its `fill` child is stretched from the left edge to `fillAmount` of
// `width`. The amount never leaves 0..1.
#include "platform/core/component.h"

namespace ps {

class FillBar : public Component {
  public:
    Transform* fill = nullptr;  ///< the coloured part, centred on the bar at full length
    float width = 1;            ///< full length, local units

    float fillAmount() const { return amount; }
    /// Clamps to 0..1 and lays the fill out at once.
    void SetFillAmount(float value);

  private:
    float amount = 0;
};

}  // namespace ps
