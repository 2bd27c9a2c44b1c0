#pragma once
// Fills coloured triangles straight into 32-bit ARGB pixels: the offscreen device's fast path.
// Shared edges are drawn once (left and top edges own their pixels), so translucent fans show no seams.
#include <cstdint>

#include "platform/render/letterbox.h"
#include "platform/render/mesh_builder.h"

namespace ps {

/// Pixels the rasterizer writes: ARGB8888, `pitch` pixels from one row to the next.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

/// Draws every triangle of `batch`, moved by `origin`, inside `clip` (target pixels; clamped to the target).
/// With `blend` pixels are mixed by source alpha like SDL_BLENDMODE_BLEND, else copied.
void RasterizeTriangles(const MeshBatch& batch, const PixelTarget& target, Vector2 origin,
                        const PixelRect& clip, bool blend);

}  // namespace ps
