#include <gtest/gtest.h>

#include "platform/tween/tween_targets.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_button_look.h"
#include "screens/widgets/animated_ui_button.h"
#include "support/widget_scene.h"

using namespace ps;

namespace {

using ps::Vector3;

class AnimatedButtonTest : public ps::test::WidgetScene {
  protected:
    static constexpr ps::Color kBase{0.2f, 0.6f, 1.0f, 1};

    /// A 300x120 button at the canvas centre with a blue image and a start scale of 2.
    AnimatedUIButton& Make(const std::function<void(AnimatedUIButton&)>& configure = {},
                           bool withImage = true) {
        AnimatedUIButton* made = nullptr;
        Element("Button", {}, {300, 120}, [&](ps::GameObject& o) {
            // Scale and image are set before the button is added, because it takes its start scale
            // and base look from what it finds at creation. A start scale other than 1 exposes
            // code that would return to a fixed size.
            o.transform().SetLocalScale({2, 2, 2});
            if (withImage) o.AddComponent<ps::ui::Image>().SetColor(kBase);
            made = &o.AddComponent<AnimatedUIButton>();
            if (configure) configure(*made);
        });
        made->onClick.Add([this] { ++clicks; });
        return *made;
    }
    Vector3 Scale(const AnimatedUIButton& b) const { return b.transform().localScale(); }
    // The button from Make sits at the canvas centre, so this point hits it at either scale.
    void Press() { runner.PressAt(Screen({0, 0})); }
    void Release() { runner.ReleaseAt(Screen({0, 0})); }

    int clicks = 0;
};

TEST_F(AnimatedButtonTest, PressShrinksAndTintsThenReleaseRestoresAndClicksWithTheClickSound) {
    auto& button = Make([](AnimatedUIButton& b) { b.transition = CustomTransitionType::Color; });
    EXPECT_EQ(button.startScale(), Vector3(2, 2, 2));
    // The pressed scale is relative to the start: 2 * 0.9 = 1.8.
    EXPECT_EQ(button.onPointerDownScale(), Vector3(1.8f, 1.8f, 1.8f));

    Press();
    // Checked before a frame has run: the tint does not wait for the tween.
    EXPECT_EQ(button.image()->color(), button.highlightedColor);
    Step();
    // InBack first pulls the other way: the button swells a hair before it shrinks.
    EXPECT_GT(Scale(button).x, 2.0f);
    RunFor(0.15f);
    EXPECT_EQ(Scale(button), Vector3(1.8f, 1.8f, 1.8f));

    Release();
    // Click and sound come from the release itself, while the button is still at its pressed
    // scale.
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0].first, "click");
    EXPECT_FLOAT_EQ(Effects()[0].second, 0.5f);
    EXPECT_EQ(button.image()->color(), button.highlightedColor);  // the look returns with the scale
    RunFor(0.15f);
    EXPECT_EQ(Scale(button), Vector3(2, 2, 2));
    EXPECT_EQ(button.image()->color(), kBase);
}

TEST_F(AnimatedButtonTest, SpriteSwapShowsTheHighlightSpriteWhilePressed) {
    const ps::ui::Sprite normal{.name = "normal"}, pressed{.name = "pressed"};
    // The highlight sprite is held by pointer, so it has to outlive the presses below.
    auto& button = Make([&](AnimatedUIButton& b) {
        b.transition = CustomTransitionType::SpriteSwap;
        b.highlightSprite = &pressed;
    });
    button.image()->SetSprite(&normal);
    // The base sprite is the one at creation (none here), as the release puts it back.
    Press();
    EXPECT_EQ(button.image()->sprite(), &pressed);
    Release();
    RunFor(0.15f);
    EXPECT_EQ(button.image()->sprite(), nullptr);
}

TEST_F(AnimatedButtonTest, OneTimeClickFiresOnceStaysGreyAndComesBackWhenReEnabled) {
    auto& button = Make([](AnimatedUIButton& b) {
        b.oneTimeClick = true;
        b.transition = CustomTransitionType::Color;
    });
    runner.TapAt(Screen({0, 0}));
    RunFor(0.2f);  // the release tween ends after the click: the grey must outlast it
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(button.image()->color(), button.disabledColor);

    // The second tap must bring neither a click nor a sound, so the effect count stays at 1.
    runner.TapAt(Screen({0, 0}));
    RunFor(0.2f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Effects().size(), 1u);

    // Switching the object off and on arms the single click again and takes the grey away.
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(button.image()->color(), kBase);
    runner.TapAt(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(AnimatedButtonTest, IgnoreAnimateHighlightsWithoutScalingAndKeepsTheHighlight) {
    auto& button = Make([](AnimatedUIButton& b) {
        b.isIgnoreAnimate = true;
        b.transition = CustomTransitionType::Color;
    });
    Press();
    RunFor(0.2f);
    EXPECT_EQ(Scale(button), Vector3(2, 2, 2));
    Release();
    RunFor(0.2f);
    EXPECT_EQ(clicks, 1);
    // With no scale tween there is no tween end to bring the look back, so the highlight stays
    // after the release although the click has fired.
    EXPECT_EQ(button.image()->color(), button.highlightedColor);
}

TEST_F(AnimatedButtonTest, ANonInteractableButtonIgnoresThePointer) {
    auto& button = Make([](AnimatedUIButton& b) { b.transition = CustomTransitionType::Color; });
    // Setting the value directly blocks the pointer but leaves the colour alone, as the base
    // colour below shows. The grey comes from DisableButton, even on a button that already ignores
    // input.
    button.interactebleValue = false;
    Press();
    RunFor(0.2f);
    Release();
    RunFor(0.2f);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(Scale(button), Vector3(2, 2, 2));
    EXPECT_EQ(button.image()->color(), kBase);

    button.DisableButton();
    EXPECT_EQ(button.image()->color(), button.disabledColor);
}

TEST_F(AnimatedButtonTest, AButtonWithoutImageStillReturnsToItsOwnScale) {
    auto& button = Make({}, false);
    // The handlers are called directly, so the test does not depend on a screen press finding a
    // button that has no image.
    ps::ui::PointerEventData pointer;
    button.OnPointerDown(pointer);
    RunFor(0.2f);
    EXPECT_EQ(Scale(button), Vector3(1.8f, 1.8f, 1.8f));
    button.OnPointerUp(pointer);
    RunFor(0.2f);
    EXPECT_EQ(Scale(button), Vector3(2, 2, 2));
    button.DisableButton();  // no image to grey: no crash
    EXPECT_FALSE(button.interactable());
}

TEST_F(AnimatedButtonTest, HidingAPressedButtonPutsItBackAndShrinkTakesItToNothing) {
    auto& button = Make([](AnimatedUIButton& b) { b.transition = CustomTransitionType::Color; });
    Press();
    RunFor(0.2f);
    // Hidden without a release, so no return tween runs. Enabling has to restore scale and colour
    // by itself, and both are checked before the next frame.
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    EXPECT_EQ(Scale(button), Vector3(2, 2, 2));
    EXPECT_EQ(button.image()->color(), kBase);

    // The pointer, still held, leaves the shrinking button: an exit without a press of its own
    // must not grow it back.
    button.Shrink();
    RunFor(0.2f);
    // The shrink takes longer than a press: it is still under way after 0.2 seconds and must be at
    // exactly zero after 0.7.
    EXPECT_GT(Scale(button).x, 0.0f);
    RunFor(0.5f);
    EXPECT_EQ(Scale(button), Vector3(0, 0, 0));
}

}  // namespace

namespace {

TEST_F(AnimatedButtonTest, TheBuiltButtonCarriesItsCaptionAndClicks) {
    AnimatedUIButton& button =
        BuildAnimatedButton(canvas->transform(), "Play",
                            {.anchoredPosition = {0, -300}, .sizeDelta = {420, 150}}, {"common.play"});
    button.onClick.Add([this] { ++clicks; });
    ps::Transform* caption = button.transform().Find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject().GetComponent<ps::ui::Text>()->text(), "PLAY");
    EXPECT_EQ(button.image()->shape(), ps::ui::ImageShape::RoundedRect);

    runner.TapAt(Screen({150, -300}));  // on the caption: it lets the tap through to the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Effects().size(), 1u);
}

}  // namespace

namespace {

// A button is one piece: faded, its caption fades with the body (how the lip and gloss look is
// checked on drawn pixels) and comes back with it.
TEST_F(AnimatedButtonTest, TheCaptionFadesWithTheBody) {
    AnimatedUIButton& button = BuildAnimatedButton(canvas->transform(), "Arrow", {.sizeDelta = {170, 150}},
                                                   {"common.play"}, {.colour = ps::Color::Hex(0x3a86ff)});
    const ps::ui::Text* caption =
        button.transform().Find("Caption")->gameObject().GetComponent<ps::ui::Text>();
    Step();
    EXPECT_FLOAT_EQ(caption->tint().a, 1);

    ps::tween::FadeTo(*button.image(), 0.6f, 0.3f);
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(caption->tint().a, 0.6f);

    ps::tween::FadeTo(*button.image(), 1, 0.3f);
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(caption->tint().a, 1);
}

}  // namespace
