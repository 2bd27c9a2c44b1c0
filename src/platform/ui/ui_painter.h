#pragma once
// What the UI needs from a drawing backend, in screen pixels (y down, origin top-left). Keeping it
// this small lets the UI logic and its tests run without a renderer.
#include <span>
#include <string_view>

#include "platform/base/math.h"
#include "platform/render/affine2.h"
#include "platform/render/text_cache.h"

namespace ps {
class RenderDevice;
}

namespace ps::ui {

/// Where a text sits in its rect (the nine anchor points).
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// One text to draw, anchored at a screen point.
struct TextDraw {
    std::string_view text;
    Vector2 anchor;        // screen pixels
    float pixelSize = 32;  // em height in screen pixels
    Color color;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign valign = TextVerticalAlign::Middle;
    float angleDeg = 0;     // clockwise on screen, around the anchor
    TextOutline outline{};  // width in screen pixels
};

class UiPainter {
  public:
    virtual ~UiPainter() = default;
    /// Fills a convex polygon given in screen pixels. The span is only valid during the call.
    virtual void FillConvex(std::span<const Vector2> points, Color color) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    /// Width in screen pixels of `text` drawn at `pixelSize`. The default estimates it from the
    /// number of glyphs (painters without fonts).
    virtual float MeasureTextWidth(std::string_view text, float pixelSize);
    /// Limits what follows to a screen rectangle (min and max corners); nullptr lifts the limit.
    virtual void SetClip(const Vector2* clipMinMax) = 0;
    /// The device behind the painter, for graphics that draw world objects; nullptr when there is none.
    virtual RenderDevice* device() { return nullptr; }
};

/// Where a graphic is drawn: its local-to-UI-world matrix, the screen height (for the y flip) and the
/// alpha inherited from canvas groups.
struct UiDrawContext {
    Affine2 toWorld;
    float screenHeight = 0;
    float alpha = 1;
    /// Local point to screen pixels.
    Vector2 ToScreen(Vector2 local) const {
        const Vector2 w = toWorld.Apply(local);
        return {w.x, screenHeight - w.y};
    }
};

}  // namespace ps::ui
