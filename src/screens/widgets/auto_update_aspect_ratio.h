#pragma once
// Keeps an image's rect at its sprite's width / height, following sprite changes. Needs an
// AspectRatioFitter and an Image on the same object. Main thread only.
#include "platform/core/component.h"

namespace ps {

namespace ui {
class AspectRatioFitter;
class Image;
struct Sprite;
}  // namespace ui

namespace Core::Utility {

class AutoUpdateAspectRatio : public ps::Component {
  public:
    /// Takes the fitter and the image and applies the current sprite's ratio.
    void Awake() override;
    /// Applies the ratio again whenever the image's sprite has changed.
    void Update() override;

    ps::ui::AspectRatioFitter* aspectRatioFitter() const { return aspectRatioFitter_; }
    ps::ui::Image* image() const { return image_; }
    const ps::ui::Sprite* currentSprite() const { return currentSprite_; }

    /// Width / height of the sprite's native size; 1 without a sprite or for a size that is not positive.
    static float SpriteRatio(const ps::ui::Sprite* sprite);

  private:
    void Apply();

    ps::ui::AspectRatioFitter* aspectRatioFitter_ = nullptr;
    ps::ui::Image* image_ = nullptr;
    const ps::ui::Sprite* currentSprite_ = nullptr;
    bool missingWarned_ = false;
};

}  // namespace Core::Utility

}  // namespace ps
