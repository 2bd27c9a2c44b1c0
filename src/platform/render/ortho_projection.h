#pragma once
// Orthographic mapping between world units (y up) and screen pixels (origin top-left, y down).
#include <algorithm>

#include "platform/base/math.h"
#include "platform/render/affine2.h"

namespace ps {

struct OrthoProjection {
    Vector3 position{};              ///< camera world position; the screen centre looks at its x, y
    float orthographicSize = 5;      ///< half the visible height, world units
    Vector2 screenSize{1080, 1920};  ///< pixels
    /// Width over height the view is authored for (0: none). A screen taller than that keeps the
    /// authored width and top edge and shows more of the world below.
    float referenceAspect = 0;

    /// Half the height shown: orthographicSize, or more on a screen taller than referenceAspect.
    float ShownHalfHeight() const {
        const float size = std::max(orthographicSize, 1e-6f);
        if (referenceAspect > 0 && screenSize.x > 0 && screenSize.y * referenceAspect > screenSize.x)
            return size * referenceAspect * screenSize.y / screenSize.x;
        return size;
    }
    /// World y at the screen's centre (below the camera's on a taller screen).
    float CentreY() const { return position.y + std::max(orthographicSize, 1e-6f) - ShownHalfHeight(); }
    /// Screen pixels per world unit (the size is kept above a tiny minimum).
    float PixelsPerUnit() const { return screenSize.y / (2.0f * ShownHalfHeight()); }
    /// Visible world width and height.
    Vector2 VisibleSize() const {
        const float h = 2.0f * ShownHalfHeight();
        return {screenSize.y > 0 ? h * screenSize.x / screenSize.y : 0.0f, h};
    }
    /// World point to screen pixels; z is the distance in front of the camera (world z minus camera z).
    Vector3 WorldToScreen(Vector3 world) const {
        const float ppu = PixelsPerUnit();
        return {(world.x - position.x) * ppu + screenSize.x * 0.5f,
                screenSize.y * 0.5f - (world.y - CentreY()) * ppu, world.z - position.z};
    }
    /// Screen pixels to world; the input z is the distance in front of the camera (0: the camera's plane).
    Vector3 ScreenToWorld(Vector3 screen) const {
        const float ppu = PixelsPerUnit();
        return {(screen.x - screenSize.x * 0.5f) / ppu + position.x,
                (screenSize.y * 0.5f - screen.y) / ppu + CentreY(), position.z + screen.z};
    }
    /// The x, y part of WorldToScreen as a matrix, for drawing.
    Affine2 WorldToScreenMatrix() const {
        const float ppu = PixelsPerUnit();
        return {
            ppu, 0, 0, -ppu, screenSize.x * 0.5f - position.x * ppu, screenSize.y * 0.5f + CentreY() * ppu};
    }
};

}  // namespace ps
