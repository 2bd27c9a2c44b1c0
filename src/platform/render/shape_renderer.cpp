#include "platform/render/shape_renderer.h"

#include <cmath>

#include "platform/render/draw_key.h"

namespace ps {

namespace {

/// Radius around the shape's centre, local units, that holds all of it.
float BoundingRadius(const ShapeDef& d) {
    float r = 0.5f * std::sqrt(d.size.x * d.size.x + d.size.y * d.size.y);
    if (d.kind == ShapeKind::Polygon || d.kind == ShapeKind::Line) {
        // `size` plays no part for shapes made of points: the farthest point counts. Lines add
        // their full width, more than the half that each quad extends sideways.
        r = 0;
        for (Vector2 p : d.points) r = std::max(r, p.Length());
        if (d.kind == ShapeKind::Line) r += d.lineWidth;
    }
    return r;
}

Affine2 ShapeToScreen(const DrawContext& context, const Transform& transform, Vector2 offset) {
    return context.worldToScreen * WorldMatrix2D(transform) * Affine2::Translate(offset);
}

}  // namespace

bool ShapeRenderer::Footprint(const DrawContext& context, DrawFootprint& out) const {
    const Affine2 toScreen = ShapeToScreen(context, transform(), def_.offset);
    // The same reach Draw tests against the screen (2 pixels for the soft edge).
    const Vector2 centre = toScreen.Apply({0, 0});
    const float reach = BoundingRadius(def_) * toScreen.MaxScale() + 2.0f;
    DrawKey key;
    key.Add(toScreen)
        .Add(static_cast<int>(def_.kind))
        .Add(def_.size)
        .Add(def_.cornerRadius)
        .Add(def_.lineWidth);
    key.Add(def_.color)
        .Add(def_.outlineColor)
        .Add(def_.outlineWidth)
        .Add(static_cast<uint64_t>(def_.points.size()));
    for (Vector2 p : def_.points) key.Add(p);
    out = {key.Value(), {centre.x - reach, centre.y - reach, 2 * reach, 2 * reach}};
    return true;
}

// The base is initialised first, so the order fields are read before `def` is moved from.
ShapeRenderer::ShapeRenderer(ShapeDef def)
    : Drawable(def.sortingLayer, def.orderInLayer), def_(std::move(def)) {}

void ShapeRenderer::Draw(DrawContext& context) {
    RenderDevice& device = context.device;
    const Affine2 toScreen = ShapeToScreen(context, transform(), def_.offset);
    const float scale = toScreen.MaxScale();
    // Off screen: nothing to do.
    const Vector2 centre = toScreen.Apply({0, 0});
    const float reach = BoundingRadius(def_) * scale + 2.0f;
    if (centre.x + reach < 0 || centre.y + reach < 0 ||
        centre.x - reach > static_cast<float>(device.Width()) ||
        centre.y - reach > static_cast<float>(device.Height()))
        return;
    const float outlinePixels =
        def_.outlineWidth * std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    std::vector<Vector2>& path = device.ScratchPath();
    path.clear();  // an unknown kind draws nothing
    switch (def_.kind) {
        case ShapeKind::Rectangle:
            BuildRectanglePath(def_.size, path);
            break;
        case ShapeKind::RoundedRectangle:
            BuildRoundedRectanglePath(def_.size, def_.cornerRadius, scale, path);
            break;
        case ShapeKind::Circle:
            BuildEllipsePath(def_.size, scale, path);
            break;
        case ShapeKind::Capsule:
            BuildCapsulePath(def_.size, scale, path);
            break;
        case ShapeKind::Polygon:
            device.DrawPath(def_.points, toScreen,
                            IsConvexLoop(def_.points) ? LoopKind::Convex : LoopKind::Concave, def_.color,
                            def_.outlineColor, outlinePixels);
            return;
        case ShapeKind::Line:
            for (size_t i = 0; i + 1 < def_.points.size(); ++i) {
                BuildLineQuadPath(def_.points[i], def_.points[i + 1], def_.lineWidth, path);
                device.DrawPath(path, toScreen, LoopKind::Convex, def_.color);
            }
            return;
    }
    device.DrawPath(path, toScreen, LoopKind::Convex, def_.color, def_.outlineColor, outlinePixels);
}

}  // namespace ps
