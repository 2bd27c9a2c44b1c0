#pragma once
// A counter: the coin and an amount side by side in a box. The two are laid out again whenever the
// amount's text changes, from the text's measured width, so neither covers the other at any length
// ("-999999", "2.15 B"); an amount too wide for the box shrinks within what the coin leaves it.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/rect_layout.h"

namespace ps {

class GameObject;
namespace ui {
class Text;
class RectTransform;
}  // namespace ui

/// Where the coin and amount stand together inside their box.
enum class CounterAlign { Left, Center, Right };

class CounterLayout : public Component {
  public:
    ui::Text* text = nullptr;           ///< the amount (a child of this object)
    ui::RectTransform* icon = nullptr;  ///< the coin (a child of this object)
    float gap = 14;                     ///< between the coin and the amount, reference pixels
    CounterAlign align = CounterAlign::Right;

    void LateUpdate() override;
    /// Lays the two out now for the text they show.
    void Relayout();

    /// Width of `text` at `fontSize` reference pixels: measured with the game's font where a renderer
    /// draws, else estimated from its characters.
    static float TextWidth(Engine& engine, std::string_view text, float fontSize);

  private:
    std::string laidOutFor_;
    float laidOutSize_ = -1;
    bool laidOut_ = false;
};

/// A counter named `name` under `parent`, placed by `rectSpec`: a coin as high as `coinSize` and the
/// amount in `colour` at `fontSize`, outlined so it reads on any background. Returns the amount's
/// text (the caller binds it to what it counts).
ui::Text& BuildCoinCounter(GameObject& parent, const std::string& name, const ui::RectSpec& rectSpec,
                           float fontSize, float coinSize, Color colour, CounterAlign align);

}  // namespace ps
