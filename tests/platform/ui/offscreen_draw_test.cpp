// The canvases drawn by the real render device over the world, read back from an offscreen frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/headless_runner.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_renderer.h"
#include "support/frame_pixels.h"
#include "support/offscreen_canvas.h"

namespace ps::ui {
namespace {

using test::Rgb;

TEST(OffscreenUi, CanvasDrawsOverTheWorldAtTheScreenScale) {
    HeadlessRunner runner;
    std::string error;
    auto backend = HeadlessRenderBackend::Create(runner.engine(), {.width = 270, .height = 480}, error);
    ASSERT_TRUE(backend) << error;
    UiRenderer ui(runner.engine());

    GameObject& cam = runner.scene().CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetOrthographicSize(10);
    camera.SetBackgroundColor(Color::Black());
    runner.scene().CreateObject("ground").AddComponent<ShapeRenderer>(
        ShapeDef{.kind = ShapeKind::Rectangle, .size = {100, 100}, .color = Color::Hex(0x00FF00)});

    GameObject& canvasGo = runner.scene().CreateObject("Canvas");
    canvasGo.AddComponent<Canvas>();
    // The top half of the reference layout in red; a half-transparent blue square in its middle.
    GameObject& top = runner.scene().CreateObject("top", &canvasGo.transform());
    top.AddComponent<Image>().SetColor(Color::Hex(0xFF0000));
    top.GetComponent<RectTransform>()->SetSpec(
        {.anchorMin = {0, 0.5f}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    GameObject& square = runner.scene().CreateObject("square", &top.transform());
    square.AddComponent<Image>().SetColor({0, 0, 1, 1});
    square.GetComponent<RectTransform>()->SetSizeDelta({200, 200});  // 50 px at a quarter scale

    runner.Step();
    const test::FramePixels frame(backend->device());
    ASSERT_TRUE(frame.Ok());
    EXPECT_EQ(frame.At(20, 20), (Rgb{255, 0, 0}));         // UI over the world
    EXPECT_EQ(frame.At(20, 400), (Rgb{0, 255, 0}));        // the world where the UI is not
    EXPECT_EQ(frame.At(135, 120), (Rgb{0, 0, 255}));       // the square, centred in the red half
    EXPECT_EQ(frame.At(135 + 30, 120), (Rgb{255, 0, 0}));  // just outside its 50 px
}

}  // namespace
}  // namespace ps::ui

namespace ps::ui {
namespace {

// A pill (sides no longer than its corners) drawn translucent is one even colour inside: the point
// where its corner arcs meet is not doubled, which left a dotted seam of pixels blended twice.
TEST(OffscreenUi, ATranslucentPillIsOneEvenColour) {
    test::OffscreenCanvas scene(1080, 1920, Color::Hex(0x208020));
    ASSERT_TRUE(scene.backend) << scene.error;
    HeadlessRunner& runner = scene.runner;
    for (const auto& [name, size] : {std::pair{"wide", Vector2{600, 72}}, {"tall", Vector2{72, 600}}}) {
        SCOPED_TRACE(name);
        GameObject& pill = runner.scene().CreateObject(name, scene.canvas);
        Image& image = pill.AddComponent<Image>();
        image.SetShape(ImageShape::RoundedRect);
        image.SetCornerRadius(36);
        image.SetColor(Color::Black().WithAlpha(0.18f));
        pill.GetComponent<RectTransform>()->SetSizeDelta(size);
        runner.Step();
        const test::FramePixels frame(scene.backend->device());
        ASSERT_TRUE(frame.Ok());
        const Rgb inside = frame.At(540, 960);
        int uneven = 0;
        // Between the corners' centres, clear of the soft edge.
        const int hx = std::max(static_cast<int>(size.x / 2) - 36, 30),
                  hy = std::max(static_cast<int>(size.y / 2) - 36, 30);
        for (int y = 960 - hy; y <= 960 + hy; ++y)
            for (int x = 540 - hx; x <= 540 + hx; ++x) uneven += frame.At(x, y) != inside;
        EXPECT_EQ(uneven, 0) << "inside is " << inside;
        runner.scene().Destroy(pill);
    }
}

}  // namespace
}  // namespace ps::ui
