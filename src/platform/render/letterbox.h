#pragma once
// The portrait play area inside a window of any shape, and pointer mapping into it.
#include "platform/base/math.h"

namespace ps {

inline constexpr float kPortraitAspect = 9.0f / 16.0f;  ///< width over height the game is laid out for
inline constexpr float kTallestAspect = 9.0f / 21.0f;   ///< the tallest play area (phones held upright)

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// Largest centred area of `aspect` (width / height) inside `output` pixels (bars left/right or top/bottom).
PixelRect Letterbox(int outputWidth, int outputHeight, float aspect = kPortraitAspect);

/// The play area of a window: all of it while its shape lies between kTallestAspect and
/// kPortraitAspect (the layout grows to a phone's height), else the nearest of the two, centred.
PixelRect PlayArea(int outputWidth, int outputHeight);

/// Maps a window point (window coordinates) to pixels of `area`, given the window size and the output
/// size in pixels (they differ on high-density screens). The result is clamped into the area.
Vector2 WindowToAreaPixels(Vector2 window, Vector2 windowSize, Vector2 outputSize, const PixelRect& area);

}  // namespace ps
