#pragma once
// 2D affine transform used to map shape outlines from local units to screen pixels.
#include <cmath>

#include "platform/base/math.h"

namespace ps {

/// x' = a*x + c*y + tx ; y' = b*x + d*y + ty  (columns (a,b) and (c,d) are the images of the axes).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 Identity() { return {}; }
    static constexpr Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise rotation by `deg` degrees in a y-up frame.
    static Affine2 Rotate(float deg) {
        const float r = deg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Translate(position) * Rotate(deg) * Scale(scale): how a transform places its local frame.
    static Affine2 TRS(Vector2 position, float deg, Vector2 scale) {
        const float r = deg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    /// Applies `o` first, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part only (directions, sizes).
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// Largest factor by which the transform stretches a length; used to pick tessellation detail.
    float MaxScale() const { return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }
};

}  // namespace ps
