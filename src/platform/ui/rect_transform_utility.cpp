/*
 * Maps points between the screen and a rect's local space through the rect's world matrix or its
 * inverse plus a y flip over the screen height, settling the layout first so that the matrix
 * matches the rect's current place.
 */
#include "platform/ui/rect_transform_utility.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_matrix.h"

namespace ps::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    rect.EnsureLayout();
    Affine2 inverse;
    if (!Invert(WorldMatrix2D(rect.transform()), inverse)) return false;
    localPoint = inverse.Apply(FlipY(screenPoint, Canvas::screenSize().y));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    // The order matters: local is filled only when the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::LocalPointToScreenPoint(RectTransform& rect, Vector2 localPoint) {
    rect.EnsureLayout();
    return FlipY(WorldMatrix2D(rect.transform()).Apply(localPoint), Canvas::screenSize().y);
}

}  // namespace ps::ui
