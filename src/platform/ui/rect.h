#pragma once
// An axis-aligned rectangle in UI space (y grows upwards): the min corner and a size.
#include "platform/base/math.h"

namespace ps::ui {

struct Rect {
    float x = 0, y = 0;           // min corner (left, bottom)
    float width = 0, height = 0;  // may be negative when anchors cross; Contains then never holds

    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// The point at normalised coordinates (0,0 = min corner, 1,1 = max corner).
    constexpr Vector2 PointAt(Vector2 normalized) const {
        return {x + width * normalized.x, y + height * normalized.y};
    }
    /// True when `p` lies inside or on the edge.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    static constexpr Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

}  // namespace ps::ui
