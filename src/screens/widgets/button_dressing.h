#pragma once
// The depth of a game button: a darker lip along its bottom and a soft gloss over its top half. On
// an opaque body they are solid colours made from the body as drawn now (its image colour times its
// sprite's: pressed, greyed, another sprite), the gloss covering the lip where a short button has
// them meet. On a faded body they are black and white shades at the body's alpha, so the background
// shows through them as through the body (solid bands at the body's alpha would stack up to nearly
// opaque). Everything else on the button (caption, icons, badges) fades with the body's alpha. The
// body's colour lives in `sprite` (the body image shows it over a white image colour, as the press
// and dim colours expect). Main thread only.
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/ui/sprite.h"

namespace ps {

namespace ui {
class Image;
}

class ButtonDressing : public Component {
  public:
    /// How far the lip goes towards black and the gloss towards white.
    static constexpr float kLipShade = 0.18f;
    static constexpr float kGlossLight = 0.16f;

    /// The body's own look; the body image points at it.
    ui::Sprite sprite;
    ui::Image* body = nullptr;
    ui::Image* lip = nullptr;
    ui::Image* gloss = nullptr;

    void OnEnable() override { Refresh(); }
    /// Follows the body when its colour or sprite changed since the last frame.
    void LateUpdate() override { Refresh(); }
    /// Colours the lip and gloss from the body now and fades the rest with its alpha (nothing when
    /// the body is as last seen, unless `always`).
    void Refresh(bool always = false);

    /// The body's colour as drawn: image colour times sprite colour.
    static Color Shown(const ui::Image& image);
    /// The lip's and the gloss's colours over a body shown as `shown`.
    static Color LipOf(Color shown);
    static Color GlossOf(Color shown);

  private:
    /// Every other graphic of the button's subtree drawn at `alpha`.
    void FadeOthers(Transform& under, float alpha);

    Color followed_{-1, -1, -1, -1};
};

}  // namespace ps
