#pragma once
// A filled shape drawn at its object's world transform (position, z rotation, scale).
#include <vector>

#include "platform/base/math.h"
#include "platform/render/drawable.h"
#include "platform/render/shape_path.h"

namespace ps {

/// What a ShapeRenderer draws; lengths in the object's local units.
struct ShapeDef {
    ShapeKind kind = ShapeKind::Rectangle;
    Vector2 size{1, 1};             ///< box of the rectangle, rounded rectangle, circle (ellipse) and capsule
    float cornerRadius = 0.1f;      ///< rounded rectangle only (clamped to half the shorter side)
    std::vector<Vector2> points{};  ///< polygon outline (3 or more) or line points (2 or more)
    float lineWidth = 0.1f;         ///< line only
    Vector2 offset{};               ///< centre of the shape relative to the object
    Color color = Color::White();   ///< fill (alpha 0: outline only)
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;  ///< drawn inside the outline; 0: none
    int sortingLayer = 0;
    int orderInLayer = 0;
};

class ShapeRenderer : public Drawable {
  public:
    explicit ShapeRenderer(ShapeDef def = {});

    /// The shape; edit it in place (the order fields of the copy are only read at creation:
    /// use SetSortingLayer / SetOrderInLayer afterwards).
    ShapeDef& shape() { return def_; }
    const ShapeDef& shape() const { return def_; }

    /// Fill colour (what colour and fade tweens drive).
    Color color() const { return def_.color; }
    void SetColor(Color color) { def_.color = color; }
    Color outlineColor() const { return def_.outlineColor; }
    void SetOutlineColor(Color color) { def_.outlineColor = color; }

    void Draw(DrawContext& context) override;
    bool Footprint(const DrawContext& context, DrawFootprint& out) const override;

  private:
    ShapeDef def_;
};

}  // namespace ps
