#pragma once
// What a world drawable gets when it is asked to draw itself.
#include "platform/render/affine2.h"
#include "platform/render/ortho_projection.h"
#include "platform/render/render_device.h"

namespace ps {

struct DrawContext {
    RenderDevice& device;
    OrthoProjection projection;
    Affine2 worldToScreen;  ///< world x, y to drawing-area pixels
};

/// The x, y part of a transform's local-to-world matrix.
class Transform;
Affine2 WorldMatrix2D(const Transform& transform);

}  // namespace ps
