#include "platform/ui/text.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

namespace ps::ui {

namespace {

// Normalised anchor point in the rect and the matching text alignments.
struct Placement {
    Vector2 at;
    TextAlign align;
    TextVerticalAlign valign;
};

Placement PlacementOf(TextAlignment a) {
    const int i = static_cast<int>(a);
    const int column = i % 3, row = i / 3;
    static constexpr TextAlign kAlign[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    static constexpr TextVerticalAlign kValign[3] = {TextVerticalAlign::Top, TextVerticalAlign::Middle,
                                                     TextVerticalAlign::Bottom};
    return {{column * 0.5f, 1 - row * 0.5f}, kAlign[column], kValign[row]};
}

}  // namespace

void Text::Draw(const UiDrawContext& ctx, UiPainter& painter) {
    const Color c = FinalColor(ctx.alpha);
    if (text_.empty() || c.a <= 0) return;
    const Rect r = rectTransform().rect();
    const Placement p = PlacementOf(alignment_);
    const Affine2& m = ctx.toWorld;
    // Font height follows the vertical axis scale; the angle follows the x axis (screen y is flipped).
    const float pixels = fontSize_ * std::sqrt(m.c * m.c + m.d * m.d);
    if (!(pixels >= 0.5f)) return;
    const float angle = -std::atan2(m.b, m.a) * kRad2Deg;
    painter.DrawText({.text = text_, .anchor = ctx.ToScreen(r.PointAt(p.at)), .pixelSize = pixels, .color = c,
                      .align = p.align, .valign = p.valign, .angleDeg = angle});
}

}  // namespace ps::ui
