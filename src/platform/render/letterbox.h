#pragma once
// The portrait play area inside a window of any shape, and pointer mapping into it.
#include "platform/base/math.h"

namespace ps {

inline constexpr float kPortraitAspect = 9.0f / 16.0f;  ///< width over height of the play area

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// Largest centred area of `aspect` (width / height) inside `output` pixels (bars left/right or top/bottom).
PixelRect Letterbox(int outputWidth, int outputHeight, float aspect = kPortraitAspect);

/// Maps a window point (window coordinates) to pixels of `area`, given the window size and the output
/// size in pixels (they differ on high-density screens). The result is clamped into the area.
Vector2 WindowToAreaPixels(Vector2 window, Vector2 windowSize, Vector2 outputSize, const PixelRect& area);

}  // namespace ps
