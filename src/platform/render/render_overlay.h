#pragma once
// Screen-space drawing over the world (the UI canvas): registered per engine, drawn by Renderer2D
// after the world and before the frame is shown.
namespace ps {

class Engine;
class RenderDevice;

class RenderOverlay {
  public:
    virtual ~RenderOverlay() = default;
    /// Draws in drawing-area pixels (origin top-left, y down) with the device's public draw calls.
    virtual void DrawOverlay(RenderDevice& device) = 0;
};

/// Adds `overlay` to `engine`'s frames: lower `order` first, then the order of adding. Adding twice is
/// ignored. The overlay must be removed before it is destroyed.
void AddRenderOverlay(Engine& engine, RenderOverlay& overlay, int order = 0);
/// Removes `overlay` from every engine (unknown overlays are ignored).
void RemoveRenderOverlay(RenderOverlay& overlay);
/// Calls the overlays of `engine` in order.
void DrawRenderOverlays(Engine& engine, RenderDevice& device);

}  // namespace ps
