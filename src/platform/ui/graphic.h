#pragma once
// Base of what a canvas draws and what the pointer can hit: a colour (faded by tweens through
// color()/SetColor), a press tint that multiplies it (set by buttons, separate so fades and tints do
// not fight), and whether it is a raycast target.
#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace ps::ui {

class RectTransform;
class UiPainter;
struct UiDrawContext;

class Graphic : public Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Multiplier applied when drawn (white = none).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    /// Takes the pointer when true (default true).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    /// The rect it fills (added to the object if missing, also before the object first woke).
    RectTransform& rectTransform() const;

    /// Whether `localPoint` (in the rect's local space) hits this graphic; the rect by default.
    virtual bool HitsLocalPoint(Vector2 localPoint, const Rect& rect) const {
        return rect.Contains(localPoint);
    }
    /// Draws itself; `ctx` carries the world-to-screen matrix and the inherited alpha.
    virtual void Draw(const UiDrawContext& ctx, UiPainter& painter) = 0;

  protected:
    /// Colour × tint × inherited alpha.
    Color FinalColor(float inheritedAlpha) const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
                color_.a * tint_.a * inheritedAlpha};
    }

  private:
    mutable RectTransform* rect_ = nullptr;
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace ps::ui
