#pragma once
// A part of a tower the grown hero would stand through (a roof, a floor above him) rises away and
// fades; once it is disabled (back in the pool) it stands as it was, before a spawn places it anew.
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace ps {

class FigureFade;

class LiftOff : public Component {
  public:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    /// Rises `height` world units over `seconds` while fading out (with reduced motion: fades only).
    void Lift(float height, float seconds);
    bool Lifted() const { return lifting_; }

  private:
    FigureFade* fade_ = nullptr;
    Vector3 rest_{};
    float height_ = 0, seconds_ = 0, elapsed_ = 0;
    bool lifting_ = false;
};

}  // namespace ps
