#pragma once
// Size rules of the aspect-ratio fitter (pure math).
#include "platform/base/math.h"

namespace ps::ui {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// The size a rect of `current` size takes under `mode` with width / height = `ratio` inside `parent`.
/// A ratio that is not positive (or not finite) leaves the size as it is.
inline Vector2 AspectFitSize(AspectMode mode, float ratio, Vector2 current, Vector2 parent) {
    if (!(ratio > 0) || !std::isfinite(ratio)) return current;
    switch (mode) {
        case AspectMode::None:
            return current;
        case AspectMode::WidthControlsHeight:
            return {current.x, current.x / ratio};
        case AspectMode::HeightControlsWidth:
            return {current.y * ratio, current.y};
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const bool parentWider = parent.y <= 0 || parent.x / parent.y > ratio;
            const bool matchHeight = (mode == AspectMode::FitInParent) == parentWider;
            return matchHeight ? Vector2{parent.y * ratio, parent.y} : Vector2{parent.x, parent.x / ratio};
        }
    }
    return current;
}

}  // namespace ps::ui
