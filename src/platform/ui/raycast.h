#pragma once
// Finds what the pointer hits on the canvases.
#include "platform/base/math.h"

namespace ps::ui {

class Graphic;

/// The topmost raycast-target graphic under `screenPoint` (pixels, y down) on the active canvases;
/// nullptr when the point reaches the world. Subtrees of groups that do not block raycasts are skipped.
Graphic* RaycastTopmost(Vector2 screenPoint);

/// Whether `screenPoint` lies inside `graphic`'s rect as drawn (rotation and scale included).
bool HitsScreenPoint(Graphic& graphic, Vector2 screenPoint);

}  // namespace ps::ui
