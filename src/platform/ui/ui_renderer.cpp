#include "platform/ui/ui_renderer.h"

#include "platform/render/render_device.h"
#include "platform/ui/ui_matrix.h"
#include "platform/ui/ui_walk.h"

namespace ps::ui {

void DrawCanvases(UiPainter& painter, Vector2 screenSize) {
    Canvas::SetScreenSize(screenSize);
    WalkCanvases([&](Graphic& g, const GroupState& state) {
        if (state.alpha <= 0) return;
        const UiDrawContext ctx{WorldMatrix2D(g.transform()), screenSize.y, state.alpha};
        g.Draw(ctx, painter);
    });
}

void DevicePainter::FillConvex(std::span<const Vector2> points, Color color) { device_.FillPolygon(points, color); }

void DevicePainter::DrawText(const TextDraw& t) {
    device_.DrawText(t.text, t.anchor, t.pixelSize, t.color, t.align, t.valign, t.angleDeg);
}

UiRenderer::UiRenderer(Engine& engine, int order) { AddRenderOverlay(engine, *this, order); }

UiRenderer::~UiRenderer() { RemoveRenderOverlay(*this); }

void UiRenderer::DrawOverlay(RenderDevice& device) {
    DevicePainter painter(device);
    DrawCanvases(painter, {static_cast<float>(device.Width()), static_cast<float>(device.Height())});
}

}  // namespace ps::ui
