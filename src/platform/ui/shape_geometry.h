#pragma once
// Outlines and fill clipping of the built-in image shapes, in an element's local space.
// Every polygon produced is convex, so a renderer can draw it as a triangle fan.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/ui/rect.h"

namespace ps::ui {

/// The built-in shapes an image can take (there are no sprite files).
enum class ImageShape { Rect, RoundedRect, Circle };

/// How an image is partially drawn by its fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// Where the fill starts: Left/Right for Horizontal, Bottom/Top for Vertical, any of the four for Radial360.
/// A side that does not fit the method falls back to Left (horizontal) or Bottom (vertical).
enum class FillOrigin { Left, Right, Bottom, Top };

struct FillSpec {
    FillMethod method = FillMethod::None;
    FillOrigin origin = FillOrigin::Left;
    float amount = 1;       // 0..1, clamped
    bool clockwise = true;  // Radial360 only
};

/// A list of convex polygons sharing one point buffer; clearing keeps capacity (no per-frame allocation).
class PolygonList {
  public:
    struct Range {
        uint32_t first = 0, count = 0;
    };
    void Clear() {
        points_.clear();
        ranges_.clear();
    }
    void BeginPolygon() { ranges_.push_back({static_cast<uint32_t>(points_.size()), 0}); }
    void Add(Vector2 p) {
        points_.push_back(p);
        ++ranges_.back().count;
    }
    /// Drops the last polygon when it has fewer than three points.
    void EndPolygon();
    size_t PolygonCount() const { return ranges_.size(); }
    std::span<const Vector2> Polygon(size_t i) const {
        return {points_.data() + ranges_[i].first, ranges_[i].count};
    }
    std::span<Vector2> MutablePoints() { return points_; }

  private:
    std::vector<Vector2> points_;
    std::vector<Range> ranges_;
};

/// Builds the filled part of a shape; keeps its scratch buffers between calls.
class ShapeBuilder {
  public:
    /// Appends to `out` the convex polygons covering `shape` inside `rect` limited by `fill`.
    /// `cornerRadius` is clamped to half the shorter side; nothing is added for an empty rect or a fill of 0.
    void Build(ImageShape shape, const Rect& rect, float cornerRadius, const FillSpec& fill,
               PolygonList& out);

    /// Segments used for a full circle (quarter arcs of rounded corners use a quarter of them).
    static constexpr int kCircleSegments = 48;

  private:
    void Outline(ImageShape shape, const Rect& rect, float cornerRadius);
    std::vector<Vector2> outline_, a_, b_;
};

/// Keeps the part of convex polygon `in` where Dot(p - origin, normal) >= 0; writes it to `out`.
void ClipToHalfPlane(std::span<const Vector2> in, Vector2 origin, Vector2 normal, std::vector<Vector2>& out);

}  // namespace ps::ui
