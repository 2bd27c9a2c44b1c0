#pragma once
// Draws the active canvases over the world, bottom canvas first, each in hierarchy order, with the
// alpha of the canvas groups above every element. Runs as a render overlay after the world.
#include "platform/render/render_overlay.h"
#include "platform/ui/ui_painter.h"

namespace ps {
class RenderDevice;
}

namespace ps::ui {

/// Draws every canvas through `painter` on a screen of `screenSize` pixels. No allocation in steady state.
void DrawCanvases(UiPainter& painter, Vector2 screenSize);

/// A painter over the render device (screen pixels).
class DevicePainter : public UiPainter {
  public:
    explicit DevicePainter(RenderDevice& device) : device_(device) {}
    void FillConvex(std::span<const Vector2> points, Color color) override;
    void DrawText(const TextDraw& text) override;
    float MeasureTextWidth(std::string_view text, float pixelSize) override;
    void SetClip(const Vector2* clipMinMax) override;
    RenderDevice* device() override { return &device_; }

  private:
    RenderDevice& device_;
};

/// Hooks the canvases into an engine's frames (added at construction, removed at destruction).
class UiRenderer : public RenderOverlay {
  public:
    explicit UiRenderer(Engine& engine, int order = 0);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void DrawOverlay(RenderDevice& device) override;
};

}  // namespace ps::ui
