#pragma once
// Conversions between screen points (pixels, y down, as Input and the camera give them) and the local
// space of a rect on a screen-space canvas (no camera).
#include "platform/base/math.h"

namespace ps::ui {

class RectTransform;

struct RectTransformUtility {
    /// The local point of `rect` (origin at its pivot, y up) under `screenPoint`; false (and `localPoint`
    /// untouched) when the rect is squashed to nothing on an axis.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    /// Whether `screenPoint` lies inside `rect` as drawn.
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint);
    /// The screen point of a local point of `rect`.
    static Vector2 LocalPointToScreenPoint(RectTransform& rect, Vector2 localPoint);
};

}  // namespace ps::ui
