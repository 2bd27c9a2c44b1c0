/*
 * Turns an image into convex polygons in its local rect, moves their points to screen space in
 * place and fills each with one colour. A sprite's shape and corner radius replace the image's
 * own, while its colour multiplies the final colour.
 */
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace ps::ui {

namespace {

// Scratch shared by every image: drawing happens on the main thread, one image at a time.
ShapeBuilder& Builder() {
    static ShapeBuilder builder;
    return builder;
}

PolygonList& Polygons() {
    static PolygonList list;
    return list;
}

}  // namespace

void Image::Draw(const UiDrawContext& ctx, UiPainter& painter) {
    Color c = FinalColor(ctx.alpha);
    ImageShape shape = shape_;
    float radius = cornerRadius_;
    if (sprite_) {
        shape = sprite_->shape;
        radius = sprite_->cornerRadius;
        c = {c.r * sprite_->color.r, c.g * sprite_->color.g, c.b * sprite_->color.b, c.a * sprite_->color.a};
    }
    // Tested before any geometry is built, so a fully faded image costs little.
    if (c.a <= 0) return;
    PolygonList& polys = Polygons();
    // The static list keeps its contents between draws.
    polys.Clear();
    Builder().Build(shape, rectTransform().rect(), radius, fill_, polys);
    for (Vector2& p : polys.MutablePoints()) p = ctx.ToScreen(p);
    for (size_t i = 0; i < polys.PolygonCount(); ++i) painter.FillConvex(polys.Polygon(i), c);
}

}  // namespace ps::ui
