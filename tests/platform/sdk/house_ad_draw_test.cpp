// The house advertisement and the banner drawn offscreen over a game screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/core/headless_runner.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/sdk/ad_network.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_renderer.h"
#include "support/frame_pixels.h"

namespace ps {
namespace {

using test::Rgb;

// The bounds leave a margin around pure green, while the black camera background fails on its
// green value.
bool IsGreen(Rgb c) {
    return c.g > 200 && c.r < 50 && c.b < 50;
}

TEST(HouseAdDraw, CoversTheGameScreenAndTheBannerSitsAtTheBottom) {
    HeadlessRunner runner;
    std::string error;
    auto backend = HeadlessRenderBackend::Create(runner.engine(), {.width = 270, .height = 480}, error);
    ASSERT_TRUE(backend) << error;
    ui::UiRenderer uiRenderer(runner.engine());
    GameObject& cam = runner.scene().CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().SetBackgroundColor(Color::Black());
    // A plain green game screen under everything.
    GameObject& screen = runner.scene().CreateObject("Screen");
    screen.AddComponent<ui::Canvas>();
    GameObject& fill = runner.scene().CreateObject("Fill", &screen.transform());
    fill.AddComponent<ui::Image>().SetColor(Color::Hex(0x00FF00));
    fill.GetComponent<ui::RectTransform>()->SetSpec(
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});

    AdNetwork network(runner.engine(), {.loadSeconds = 0, .durationSeconds = 5});
    network.SetSdkKey("key");
    network.InitializeSdk();
    network.CreateBanner("banner", BannerPosition::BottomCenter);
    network.ShowBanner("banner");
    runner.Step(3);
    const test::FramePixels game(backend->device());
    EXPECT_TRUE(IsGreen(game.At(135, 240)));
    EXPECT_FALSE(IsGreen(game.At(135, 475)));  // the banner strip, 150 of 1920 high
    EXPECT_TRUE(IsGreen(game.At(135, 435)));

    network.LoadRewardedAd("reward");
    runner.Step(3);
    network.ShowRewardedAd("reward");
    runner.RunFor(1);
    const test::FramePixels ad(backend->device());
    for (auto [x, y] : {std::pair{5, 5}, {135, 240}, {265, 470}}) EXPECT_FALSE(IsGreen(ad.At(x, y)));
    if (const char* path = std::getenv("POWERSPIRE_HOUSE_AD_PNG")) {
        EXPECT_TRUE(backend->SavePng(path, error)) << error;
    }
}

}  // namespace
}  // namespace ps
