#include "platform/ui/text.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

namespace ps::ui {

void Text::Draw(const DrawContext& ctx, UiPainter& painter) {
    const Color c = FinalColor(ctx.alpha);
    if (text_.empty() || c.a <= 0) return;
    const Rect r = rectTransform().rect();
    // Screen-aligned box around the transformed rect.
    const Vector2 corners[4] = {ctx.ToScreen(r.min()), ctx.ToScreen({r.xMin(), r.yMax()}), ctx.ToScreen(r.max()),
                                ctx.ToScreen({r.xMax(), r.yMin()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float scaleY = std::sqrt(ctx.toWorld.c * ctx.toWorld.c + ctx.toWorld.d * ctx.toWorld.d);
    const float pixels = fontSize_ * scaleY;
    if (!(pixels >= 0.5f)) return;
    painter.DrawText({.text = text_, .boxTopLeft = lo, .boxSize = hi - lo, .pixelSize = pixels, .color = c,
                      .alignment = alignment_, .bold = bold_});
}

}  // namespace ps::ui
