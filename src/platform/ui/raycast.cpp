/*
 * Tests graphics in their own local space during a canvas walk; each match replaces the one
 * before, so the last in walk order counts as topmost.
 */
#include "platform/ui/raycast.h"

#include "platform/ui/ui_matrix.h"
#include "platform/ui/ui_walk.h"

namespace ps::ui {

bool HitsScreenPoint(Graphic& graphic, Vector2 screenPoint) {
    RectTransform& rt = graphic.rectTransform();
    const Rect r = rt.rect();
    Affine2 inverse;
    // A graphic scaled to zero has no inverse matrix and cannot be hit.
    if (!Invert(WorldMatrix2D(rt.transform()), inverse)) return false;
    const Vector2 local = inverse.Apply(FlipY(screenPoint, Canvas::screenSize().y));
    return graphic.HitsLocalPoint(local, r);
}

Graphic* RaycastTopmost(Vector2 screenPoint) {
    Graphic* hit = nullptr;
    WalkCanvases([&](Graphic& g, const GroupState& state) {
        // The cheap checks come first, sparing most matrix inversions.
        if (state.blocksRaycasts && g.raycastTarget() && state.ClipContains(screenPoint) &&
            HitsScreenPoint(g, screenPoint))
            hit = &g;
    });
    return hit;
}

}  // namespace ps::ui
