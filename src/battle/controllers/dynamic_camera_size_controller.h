#pragma once
// Keeps a camera's visible width at widthToBeSeen world units whatever the screen's aspect ratio,
// by setting its orthographic size at start and then every frame.
#include "platform/core/component.h"

namespace ps {

class Camera;

class DynamicCameraSizeController : public ps::Component {
  public:
    // Set by the scene.
    float widthToBeSeen = 20;      ///< world units across the screen's width
    ps::Camera* camera = nullptr;  ///< the camera to adjust (nullptr: the one on this object)

    void Start() override;
    void Update() override;

    /// adjustedSize = widthToBeSeen × screen height ÷ screen width × 0.5, and the camera takes it. A
    /// screen without a width leaves the size as it is.
    void SetSize();
    /// The last size computed.
    float AdjustedSize() const { return adjustedSize; }

  private:
    float adjustedSize = 0;
};

}  // namespace ps
