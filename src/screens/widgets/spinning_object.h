#pragma once
// Turns its object about a local axis at a steady speed (game time). Main thread only.
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace ps {

class SpinningObject : public ps::Component {
  public:
    /// Degrees per second.
    float spinSpeed = 50;
    /// Local axis of the turn.
    ps::Vector3 axis{0, 1, 0};

    void Update() override;
};

/// Turns `transform` about its local `axis` by `degrees`.
void RotateAboutLocalAxis(ps::Transform& transform, ps::Vector3 axis, float degrees);

}  // namespace ps
