// The game button as the render device draws it: faded, it lets the background through its lip and
// gloss as through its body; given another sprite, its lip and gloss are that colour's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "screens/widgets/animated_button_look.h"
#include "screens/widgets/animated_ui_button.h"
#include "support/frame_pixels.h"
#include "support/offscreen_canvas.h"

namespace ps {
namespace {

using test::Rgb;

constexpr uint32_t kBackground = 0x1c1640;

Rgb Mix(Rgb over, Rgb under, float alpha) {
    const auto channel = [&](int o, int u) {
        return static_cast<int>(
            std::lround(static_cast<float>(o) * alpha + static_cast<float>(u) * (1 - alpha)));
    };
    return {channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b)};
}

Rgb Of(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

TEST(ButtonDraw, AFadedButtonFadesWholeAndItsBandsTakeTheBodysColour) {
    // A quarter of the 1080x1920 canvas.
    test::OffscreenCanvas scene(270, 480, Color::Hex(kBackground));
    ASSERT_TRUE(scene.backend) << scene.error;
    HeadlessRunner& runner = scene.runner;
    HeadlessRenderBackend& backend = *scene.backend;
    // 100x80 pixels around the frame's centre: the gloss over its top half, the lip along the bottom
    // 18 pixels, plain body between.
    AnimatedUIButton& button = BuildAnimatedButton(*scene.canvas, "Arrow", {.sizeDelta = {400, 320}}, {}, {});
    const std::pair<const char*, std::pair<int, int>> parts[] = {
        {"gloss", {135, 215}}, {"body", {135, 250}}, {"lip", {135, 272}}};

    runner.Step(2);
    const test::FramePixels whole(backend.device());
    ASSERT_TRUE(whole.Ok());
    EXPECT_NE(whole.At(135, 215), whole.At(135, 250)) << "the gloss shows";
    EXPECT_NE(whole.At(135, 272), whole.At(135, 250)) << "the lip shows";

    button.image()->SetColor(Color::White().WithAlpha(0.6f));
    runner.Step(2);
    const test::FramePixels faded(backend.device());
    for (const auto& [part, at] : parts) {
        const Rgb expected = Mix(whole.At(at.first, at.second), Rgb::Hex(kBackground), 0.6f);
        EXPECT_TRUE(faded.At(at.first, at.second).Near(expected))
            << part << ": " << faded.At(at.first, at.second) << ", not " << expected;
    }

    // Another sprite (the castle's open look): the lip and gloss shade its colour.
    const ui::Sprite purple{.name = "purple", .color = Color::Hex(0x9b5de5)};
    button.image()->SetColor(Color::White());
    button.image()->SetSprite(&purple);
    runner.Step(2);
    const test::FramePixels other(backend.device());
    EXPECT_TRUE(other.At(135, 250).Near(Of(purple.color), 2)) << other.At(135, 250);
    EXPECT_TRUE(other.At(135, 272).Near(Of(Color::Lerp(purple.color, Color::Black(), 0.18f)), 4))
        << other.At(135, 272);
    EXPECT_TRUE(other.At(135, 215).Near(Of(Color::Lerp(purple.color, Color::White(), 0.16f)), 4))
        << other.At(135, 215);
}

}  // namespace
}  // namespace ps
