#pragma once
// The 2D part of a transform's world matrix, and the flip between screen pixels and UI world space.
// UI world space is screen pixels with y growing upwards from the bottom edge; screen points (pointer,
// camera) have y growing downwards from the top edge.
#include "platform/base/math.h"
#include "platform/core/transform.h"
#include "platform/render/affine2.h"
#include "platform/render/draw_context.h"

namespace ps::ui {

/// The x/y part of a transform's local-to-world matrix (the render layer's helper).
using ps::WorldMatrix2D;

/// Inverse of `m` into `out`; false (and `out` untouched) when `m` squashes an axis to nothing.
inline bool Invert(const Affine2& m, Affine2& out) {
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float inv = 1.0f / det;
    out = {m.d * inv,
           -m.b * inv,
           -m.c * inv,
           m.a * inv,
           (m.c * m.ty - m.d * m.tx) * inv,
           (m.b * m.tx - m.a * m.ty) * inv};
    return true;
}

/// Screen point (y down) to UI world point (y up) on a screen `screenHeight` pixels tall; its own inverse.
constexpr Vector2 FlipY(Vector2 p, float screenHeight) {
    return {p.x, screenHeight - p.y};
}

}  // namespace ps::ui
