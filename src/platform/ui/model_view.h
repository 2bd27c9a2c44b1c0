#pragma once
// A window in the interface onto world objects: the drawables under `models` are drawn inside the
// view's rect, `worldHeight` world units high around `worldCenter`, in their own draw order. The
// models stay world objects (poses, tweens and animators move them as usual); keep them where the
// world camera does not look, or they show there too. Draws nothing on a painter without a device.
#include <vector>

#include "platform/base/math.h"
#include "platform/ui/graphic.h"

namespace ps {
class Drawable;
class Transform;
}  // namespace ps

namespace ps::ui {

class ModelView : public Graphic {
  public:
    /// Root of the models shown (not owned; may be null).
    Transform* models = nullptr;
    /// World point shown at the centre of the rect.
    Vector2 worldCenter{};
    /// World units across the rect's height (values below 0.01 are taken as 0.01).
    float worldHeight = 10;

    void Awake() override;
    void Draw(const UiDrawContext& ctx, UiPainter& painter) override;

  private:
    std::vector<Drawable*> drawn_;  // reused every frame
};

}  // namespace ps::ui
