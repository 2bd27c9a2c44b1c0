#pragma once
// Outlines of the drawable shapes as closed loops of points, in the shape's local units (y up).
#include <span>
#include <vector>

#include "platform/base/math.h"

namespace ps {

enum class ShapeKind { Rectangle, RoundedRectangle, Circle, Polygon, Capsule, Line };

/// Straight segments needed for an arc of `sweepDeg` degrees at `radiusPixels` on screen (error under 1/4
/// pixel).
int ArcSegments(float radiusPixels, float sweepDeg);

// Each Build*Path clears `out` and writes one counter-clockwise loop centred on the origin.
// `pixelsPerUnit` is how many screen pixels one local unit covers; it only sets the arc detail.

/// Axis-aligned box of `size` (width, height).
void BuildRectanglePath(Vector2 size, std::vector<Vector2>& out);
/// Box of `size` whose corners are quarter circles of `radius` (clamped to half the smaller side).
void BuildRoundedRectanglePath(Vector2 size, float radius, float pixelsPerUnit, std::vector<Vector2>& out);
/// Ellipse filling a box of `size`; a circle when width equals height.
void BuildEllipsePath(Vector2 size, float pixelsPerUnit, std::vector<Vector2>& out);
/// Box of `size` with fully rounded ends on its longer axis (a circle when square).
void BuildCapsulePath(Vector2 size, float pixelsPerUnit, std::vector<Vector2>& out);
/// Quad of `width` around the segment a-b (butt ends); empty when a == b or width <= 0.
void BuildLineQuadPath(Vector2 a, Vector2 b, float width, std::vector<Vector2>& out);
/// Pie of an ellipse filling `size`: the centre first, then the arc from `startDeg` over `sweepDeg`
/// (counter-clockwise for a positive sweep, angles from +x). A full sweep gives the whole ellipse.
void BuildPiePath(Vector2 size, float startDeg, float sweepDeg, float pixelsPerUnit,
                  std::vector<Vector2>& out);
/// Same sweep cut out of a box of `size`: the centre first, then the border points, corners included.
void BuildRadialBoxPath(Vector2 size, float startDeg, float sweepDeg, std::vector<Vector2>& out);
/// True when the loop turns the same way at every corner (collinear corners allowed).
bool IsConvexLoop(std::span<const Vector2> loop);

}  // namespace ps
