// The window backend on SDL's dummy video driver (no display needed): start-up, events, screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <stb/stb_image.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/window_backend.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

TEST(WindowBackend, WithoutADisplaySaysSoInOneLineNamingHeadless) {
    // All three variables have to be out of the way. A driver named in SDL_VIDEODRIVER is enough
    // to make NoDisplayReason answer with nothing, as the last check shows, and either display
    // variable would contradict the expected message.
    test::ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    test::ScopedEnv x11("DISPLAY", std::nullopt);
    test::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ASSERT_TRUE(NoDisplayReason());
    Engine engine;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunWindowed(engine, {}), 1);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
              "powerspire: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); run with "
              "--headless\n");
    // SDL's own driver choice is left to SDL.
    test::ScopedEnv dummy("SDL_VIDEODRIVER", "dummy");
    // DISPLAY and WAYLAND_DISPLAY are still cleared at this point, so the dummy driver alone
    // removes the reason.
    EXPECT_FALSE(NoDisplayReason());
}

// The order of the members matters: the driver variable is set before the engine is built and
// restored only after the engine is destroyed, so no part of the engine's life sees another video
// driver.
class DummyWindowTest : public ::testing::Test {
  protected:
    test::ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    Engine engine;
};

TEST_F(DummyWindowTest, RunsNFramesAndSavesTheLast) {
    test::TempDir dir;
    GameObject& cam = engine.scene().CreateObject("Camera");
    cam.AddComponent<Camera>().SetBackgroundColor(Color::Hex(0x00FF00));
    GameObject& box = engine.scene().CreateObject("box");
    box.AddComponent<ShapeRenderer>(
        ShapeDef{.kind = ShapeKind::Circle, .size = {2, 2}, .color = Color::Hex(0xFF0000)});
    const std::string path = (dir / "window.png").string();
    WindowOptions options;
    options.frames = 3;
    options.screenshotPath = path;
    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(engine.time().frameCount, 3);
    EXPECT_EQ(engine.input().screenSize(), Vector2(540, 960));
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(data[1], 255);  // green background
    const size_t centre = (size_t{480} * 540 + 270) * 4;
    EXPECT_EQ(data[centre], 255);  // the circle
    EXPECT_EQ(data[centre + 1], 0);
    stbi_image_free(data);

    // A screenshot that cannot be written fails the run with one line.
    options.screenshotPath = (dir / "missing" / "window.png").string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunWindowed(engine, options), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("powerspire: cannot write PNG"),
              std::string::npos);
}

// Events take two steps to become visible: PumpEvents moves them from SDL's queue to the engine's
// input, and RunFrame starts the frame in which the queries answer for them. Each stage below
// therefore pushes, pumps and runs a frame before it checks.
TEST_F(DummyWindowTest, FeedsMouseTouchKeysAndQuitToInput) {
    std::string error;
    auto backend = WindowBackend::Create(engine, {}, error);
    ASSERT_TRUE(backend) << error;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270;
    e.button.y = 480;
    SDL_PushEvent(&e);
    ASSERT_TRUE(backend->PumpEvents());
    engine.RunFrame(0.016f);
    EXPECT_TRUE(engine.input().GetPointerDown());
    EXPECT_EQ(engine.input().pointerPosition(), Vector2(270, 480));

    // A second finger while the first is down is not the pointer; the first one's lift is.
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.x = 270;
    up.button.y = 480;
    // The mouse release is queued ahead of the touches in the same batch. The first finger can
    // then start a new press, which is why GetPointerDown is expected again after a single frame.
    SDL_PushEvent(&up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives touch positions as fractions of the window, unlike the mouse's pixels. In a window
    // of 540 by 960, 0.5 and 0.25 become 270 and 240.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    // The struct is reused, so y stays at 0.25. Had finger 8 taken over the pointer, x would be
    // 0.9 * 540 = 486 instead of the 270 checked below.
    finger.tfinger.fingerId = 8;
    finger.tfinger.x = 0.9f;
    SDL_PushEvent(&finger);
    backend->PumpEvents();
    engine.RunFrame(0.016f);
    EXPECT_TRUE(engine.input().GetPointerDown());
    EXPECT_EQ(engine.input().pointerPosition(), Vector2(270, 240));
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);  // finger 8: ignored
    backend->PumpEvents();
    engine.RunFrame(0.016f);
    EXPECT_TRUE(engine.input().GetPointer());
    // Lifting finger 7, which started the press, is what ends it.
    finger.tfinger.fingerId = 7;
    SDL_PushEvent(&finger);
    backend->PumpEvents();
    engine.RunFrame(0.016f);
    EXPECT_TRUE(engine.input().GetPointerUp());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    bool quitSeen = false;
    engine.input().onQuitRequested.Add([&] { quitSeen = true; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit makes PumpEvents return false, but the Escape press queued before it must still reach
    // the input, and the quit handler must be called too.
    EXPECT_FALSE(backend->PumpEvents());
    engine.RunFrame(0.016f);
    EXPECT_TRUE(engine.input().GetKeyDown(Key::Escape));
    EXPECT_TRUE(quitSeen);
}

// Without a GPU our own rasterizer draws the window's frames; its picture matches SDL's renderer.
TEST_F(DummyWindowTest, OwnRasterizerAndSdlRendererDrawTheSamePicture) {
    test::TempDir dir;
    GameObject& cam = engine.scene().CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().SetBackgroundColor(Color::Hex(0x5EB8F2));
    const ShapeDef shapes[] = {
        {.kind = ShapeKind::Circle,
         .size = {3, 3},
         .color = Color::Hex(0xE04040),
         .outlineColor = Color::Hex(0x202020),
         .outlineWidth = 0.1f},
        {.kind = ShapeKind::RoundedRectangle,
         .size = {4, 1.5f},
         .cornerRadius = 0.4f,
         .color = Color{0.2f, 0.8f, 0.3f, 0.6f}},
        {.kind = ShapeKind::Capsule, .size = {0.8f, 3}, .color = Color::Hex(0xF0C020)},
    };
    for (int i = 0; i < 3; ++i) {
        GameObject& o = engine.scene().CreateObject("shape");
        o.transform().SetPosition({static_cast<float>(i - 1) * 1.5f, static_cast<float>(i) - 1, 0});
        o.transform().SetEulerAngles({0, 0, 20.0f * static_cast<float>(i)});
        o.AddComponent<ShapeRenderer>(shapes[i]);
    }
    // Text too: SDL blits it on one path, our rasterizer on the other.
    GameObject& label = engine.scene().CreateObject("label");
    label.transform().SetPosition({0, 3, 0});
    label.AddComponent<TextLabel>(
        TextLabelDef{.text = "Build 42", .color = Color::Hex(0xFFD166), .fontSize = 1});
    auto picture = [&](RenderBackend backend, bool expectOwn) {
        {
            std::string error;
            WindowOptions probe;
            probe.device.backend = backend;
            auto window = WindowBackend::Create(engine, probe, error);
            EXPECT_TRUE(window) << error;
            if (window) {
                EXPECT_EQ(window->device().UsesOwnRasterizer(), expectOwn);
            }
        }
        WindowOptions options;
        options.frames = 2;
        options.device.backend = backend;
        options.screenshotPath = (dir / (expectOwn ? "own.png" : "sdl.png")).string();
        EXPECT_EQ(RunWindowed(engine, options), 0);
        int w = 0, h = 0, n = 0;
        stbi_uc* data = stbi_load(options.screenshotPath.c_str(), &w, &h, &n, 4);
        std::vector<uint8_t> rgba(data, data + (data ? w * h * 4 : 0));
        stbi_image_free(data);
        return rgba;
    };
    const std::vector<uint8_t> sdl = picture(RenderBackend::Gpu, false);
    const std::vector<uint8_t> own =
        picture(RenderBackend::Auto, true);  // SDL's renderer is a software one here
    ASSERT_EQ(sdl.size(), size_t{540} * 960 * 4);
    ASSERT_EQ(own.size(), sdl.size());
    // Edges may differ by a pixel's shading; the inside of every shape must agree.
    size_t differing = 0;
    double total = 0;
    for (size_t i = 0; i < sdl.size(); ++i) {
        const int d = std::abs(int{sdl[i]} - int{own[i]});
        total += d;
        if (d > 48) ++differing;
    }
    EXPECT_LT(static_cast<double>(differing) / static_cast<double>(sdl.size()), 0.005);
    EXPECT_LT(total / static_cast<double>(sdl.size()), 1.5);
}

}  // namespace
