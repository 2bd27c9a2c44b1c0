// The canvases drawn by the real render device over the world, read back from an offscreen frame.
#include <gtest/gtest.h>

#include "platform/core/headless_runner.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_renderer.h"
#include "support/frame_pixels.h"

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
