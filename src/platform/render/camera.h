#pragma once
// The orthographic camera the world is drawn through. Screen points are pixels of the drawing area,
// origin top-left, y down (the same space as Input's pointer).
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/render/ortho_projection.h"

namespace ps {

class Scene;

/// A ray from the camera through a screen point (origin on the camera's plane, direction the view's +z).
struct ScreenRay {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
};

class Camera : public Component {
  public:
    Camera() = default;
    ~Camera() override;
    /// Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    /// Sets the half height; a value that is not positive and finite is refused with an error.
    void SetOrthographicSize(float size);
    /// Colour the drawing area is cleared to before the world is drawn.
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    /// Width over height the view is authored for (0, the default: none). On a taller screen the
    /// camera keeps the authored width and top edge and shows more below; a wider one shows more at
    /// the sides as before. A value that is negative or not finite is refused with an error.
    float referenceAspect() const { return referenceAspect_; }
    void SetReferenceAspect(float aspect);

    /// Screen size in pixels: the running engine's Input screen size unless one was set here.
    Vector2 pixelSize() const;
    /// Fixes the screen size used by the conversions (tests, offscreen views); {0,0} follows Input again.
    void SetPixelSizeOverride(Vector2 size) { pixelSizeOverride_ = size; }
    /// Width over height of the screen.
    float aspect() const;

    /// World point to screen pixels; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Screen pixels (z: distance in front of the camera) to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The ray an orthographic view casts through a screen point: straight ahead from the camera's plane.
    ScreenRay ScreenPointToRay(Vector2 screen) const {
        return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
    }
    /// The projection as it stands now (position from the transform).
    OrthoProjection Projection() const;

    /// The scene's main camera: the earliest enabled camera on an active object of `scene`, or nullptr.
    static Camera* MainOf(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

  private:
    float orthographicSize_ = 5;
    Color backgroundColor_ = Color::Hex(0x1B2433);
    float referenceAspect_ = 0;
    Vector2 pixelSizeOverride_{};
};

}  // namespace ps
