#include "platform/ui/ui_renderer.h"

#include "platform/render/render_device.h"
#include "platform/ui/ui_matrix.h"
#include "platform/ui/ui_walk.h"

namespace ps::ui {

void DrawCanvases(UiPainter& painter, Vector2 screenSize) {
    // Has to come before the walk, because ClipToRect flips mask corners with
    // Canvas::screenSize().
    Canvas::SetScreenSize(screenSize);
    bool clipping = false;
    Vector2 clip[2];
    WalkCanvases([&](Graphic& g, const GroupState& state) {
        if (state.alpha <= 0) return;
        if (state.clipped != clipping ||
            (clipping && !(clip[0] == state.clipMin && clip[1] == state.clipMax))) {
            clipping = state.clipped;
            clip[0] = state.clipMin;
            clip[1] = state.clipMax;
            painter.SetClip(clipping ? clip : nullptr);
        }
        // Masks that do not overlap leave a clip without area, so nothing under them could show.
        if (clipping && (clip[1].x <= clip[0].x || clip[1].y <= clip[0].y)) return;
        const UiDrawContext ctx{WorldMatrix2D(g.transform()), screenSize.y, state.alpha};
        g.Draw(ctx, painter);
    });
    if (clipping) painter.SetClip(nullptr);
}

void DevicePainter::FillConvex(std::span<const Vector2> points, Color color) {
    device_.FillPolygon(points, color);
}

float DevicePainter::MeasureTextWidth(std::string_view text, float pixelSize) {
    return device_.MeasureText(text, pixelSize).x;
}

void DevicePainter::DrawText(const TextDraw& t) {
    device_.DrawText(t.text, t.anchor, t.pixelSize, t.color, t.align, t.valign, t.angleDeg, t.outline);
}

void DevicePainter::SetClip(const Vector2* clipMinMax) {
    if (!clipMinMax) {
        device_.SetClip(nullptr);
        return;
    }
    // Corners become origin and size: (10, 20) and (110, 70) give x 10, y 20, width 100, height
    // 50.
    const RectF r{clipMinMax[0].x, clipMinMax[0].y, clipMinMax[1].x - clipMinMax[0].x,
                  clipMinMax[1].y - clipMinMax[0].y};
    device_.SetClip(&r);
}

UiRenderer::UiRenderer(Engine& engine, int order) {
    AddRenderOverlay(engine, *this, order);
}

UiRenderer::~UiRenderer() {
    RemoveRenderOverlay(*this);
}

void UiRenderer::DrawOverlay(RenderDevice& device) {
    DevicePainter painter(device);
    DrawCanvases(painter, {static_cast<float>(device.Width()), static_cast<float>(device.Height())});
}

}  // namespace ps::ui
