#pragma once
// Pure layout math of rect transforms and canvas scaling; no engine involved.
#include "platform/base/math.h"
#include "platform/ui/rect.h"

namespace ps::ui {

/// The reference resolution every canvas is authored for (portrait).
inline constexpr Vector2 kReferenceResolution{1080, 1920};

/// What a rect transform asks of its parent.
struct RectSpec {
    Vector2 anchorMin{0.5f, 0.5f};  // normalised point of the parent rect for the min corner
    Vector2 anchorMax{0.5f, 0.5f};  // normalised point of the parent rect for the max corner
    Vector2 pivot{0.5f, 0.5f};      // normalised point of the own rect that is its local origin
    Vector2 anchoredPosition{};     // pivot offset from the anchor reference point, parent units
    Vector2 sizeDelta{100, 100};    // size minus the size spanned by the anchors, parent units
};

/// Where a rect transform lands inside its parent.
struct RectPlacement {
    Vector2 localPosition;  // the pivot, in the parent's local space (origin at the parent's pivot)
    Rect rect;              // the own rect, in its own local space (origin at its pivot)
};

/// Places `rectSpec` inside a parent whose own rect is `parentRect` (in the parent's local space).
constexpr RectPlacement PlaceRect(const Rect& parentRect, const RectSpec& rectSpec) {
    const Vector2 lo = parentRect.PointAt(rectSpec.anchorMin);
    const Vector2 hi = parentRect.PointAt(rectSpec.anchorMax);
    const Vector2 size = (hi - lo) + rectSpec.sizeDelta;
    const Vector2 anchorRef{Lerp(lo.x, hi.x, rectSpec.pivot.x), Lerp(lo.y, hi.y, rectSpec.pivot.y)};
    return {anchorRef + rectSpec.anchoredPosition,
            Rect{-rectSpec.pivot.x * size.x, -rectSpec.pivot.y * size.y, size.x, size.y}};
}

/// Canvas scale for "scale with screen size": 0 matches width, 1 matches height, between blends in log space.
inline float ScaleFactorForScreen(Vector2 screen, Vector2 reference = kReferenceResolution,
                                  float matchWidthOrHeight = 0) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

}  // namespace ps::ui
