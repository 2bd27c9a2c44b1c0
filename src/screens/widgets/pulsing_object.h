#pragma once
// Breathes its object's scale down to `shrinkScale` and back, endlessly, while enabled. Main thread only.
#include "platform/core/component.h"
#include "platform/tween/tween_handle.h"

namespace ps {

class PulsingObject : public ps::Component {
  public:
    /// Pulses when enabled.
    bool canPulse = true;
    /// Seconds of each half of a pulse.
    float pulseFrequency = 0.5f;
    /// Scale at the bottom of a pulse.
    float shrinkScale = 0.95f;

    /// Starts a fresh pulse (when canPulse).
    void OnEnable() override;
    /// Stops the pulse.
    void OnDisable() override;

    /// Stops the pulse and every tween of the transform; the scale stays where it is.
    void StopPulse();
    /// The running pulse, null when none.
    ps::Sequence pulseTween() const { return pulseTween_; }

  private:
    ps::Sequence pulseTween_;
};

}  // namespace ps
