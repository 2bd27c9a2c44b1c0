#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace ps {

PixelRect Letterbox(int outputWidth, int outputHeight, float aspect) {
    if (outputWidth <= 0 || outputHeight <= 0 || !(aspect > 0))
        return {0, 0, std::max(outputWidth, 0), std::max(outputHeight, 0)};
    int w = outputWidth, h = outputHeight;
    if (static_cast<float>(outputWidth) > static_cast<float>(outputHeight) * aspect)
        w = std::max(1, static_cast<int>(std::lround(static_cast<float>(outputHeight) * aspect)));
    else
        h = std::max(1, static_cast<int>(std::lround(static_cast<float>(outputWidth) / aspect)));
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

PixelRect PlayArea(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return Letterbox(outputWidth, outputHeight);
    const float aspect = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
    return Letterbox(outputWidth, outputHeight, std::clamp(aspect, kTallestAspect, kPortraitAspect));
}

Vector2 WindowToAreaPixels(Vector2 window, Vector2 windowSize, Vector2 outputSize, const PixelRect& area) {
    const float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1.0f;
    const float x = window.x * sx - static_cast<float>(area.x);
    const float y = window.y * sy - static_cast<float>(area.y);
    return {std::clamp(x, 0.0f, static_cast<float>(std::max(area.w - 1, 0))),
            std::clamp(y, 0.0f, static_cast<float>(std::max(area.h - 1, 0)))};
}

}  // namespace ps
