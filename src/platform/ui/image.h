#pragma once
// A filled shape on a canvas: colour, an optional sprite, a built-in shape, and a fill amount that
// draws part of it horizontally, vertically or radially.
#include "platform/ui/graphic.h"
#include "platform/ui/shape_geometry.h"
#include "platform/ui/sprite.h"

namespace ps::ui {

class Image : public Graphic {
  public:
    /// The sprite shown, or nullptr (then the image's own shape is drawn). Not owned; must outlive the image.
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

    /// Shape drawn when there is no sprite (default Rect).
    ImageShape shape() const { return shape_; }
    void SetShape(ImageShape shape) { shape_ = shape; }
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }

    FillMethod fillMethod() const { return fill_.method; }
    /// Until an origin is set, the method's usual one applies: Left for Horizontal, Bottom otherwise.
    void SetFillMethod(FillMethod method) {
        fill_.method = method;
        if (!originSet_)
            fill_.origin = method == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom;
    }
    FillOrigin fillOrigin() const { return fill_.origin; }
    void SetFillOrigin(FillOrigin origin) {
        fill_.origin = origin;
        originSet_ = true;
    }
    bool fillClockwise() const { return fill_.clockwise; }
    void SetFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }
    /// 0..1; values outside are clamped, NaN becomes 0.
    float fillAmount() const { return fill_.amount; }
    void SetFillAmount(float amount) { fill_.amount = amount > 0 ? (amount < 1 ? amount : 1) : 0; }

    void Draw(const UiDrawContext& ctx, UiPainter& painter) override;

  private:
    const Sprite* sprite_ = nullptr;
    ImageShape shape_ = ImageShape::Rect;
    float cornerRadius_ = 0;
    FillSpec fill_{};
    bool originSet_ = false;
};

}  // namespace ps::ui
