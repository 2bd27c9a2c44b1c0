#pragma once
// Draws a built figure (a tree of ShapeRenderers, as the figure builder makes it) inside a UI rect,
// so the lobby and the shop show the same figures as the battle. The figure's renderers are kept out
// of the world; what is active in its tree is drawn here, posed as it stands, scaled to fit the rect
// as it stood when it was first drawn (after SetFigure or Refit).
//
//     auto& view = object.AddComponent<ps::FigureView>();
//     view.SetFigure(&ps::BuildDressedHero(object.transform(), library, "Hero"));
#include <vector>

#include "platform/base/math.h"
#include "platform/ui/graphic.h"

namespace ps {

class GameObject;
class ShapeRenderer;

class FigureView : public ui::Graphic {
  public:
    /// Draws `figure` from now on (nullptr: nothing).
    void SetFigure(GameObject* figure);
    GameObject* figure() const { return figure_; }
    /// Collects its shapes again and measures it at the next draw (after pieces were added).
    void Refit();

    /// Part of the rect left free on every side.
    float margin = 0.06f;

    void Awake() override;
    void Draw(const ui::UiDrawContext& ctx, ui::UiPainter& painter) override;

  private:
    void Measure();
    GameObject* figure_ = nullptr;
    bool measured_ = false;
    std::vector<ShapeRenderer*> shapes_;  ///< in draw order
    Vector2 boundsMin_{}, boundsMax_{};
    std::vector<Vector2> path_, inner_;
};

}  // namespace ps
