#include <gtest/gtest.h>

#include "ui_fixture.h"

#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"

namespace ps::ui::testing {
namespace {

TEST_F(UiTest, ButtonClicksTintsAndObeysInteractableAndGroups) {
    GameObject& go = MakeImage("button", canvas->transform(), {}, {300, 100});
    Button& button = go.AddComponent<Button>();
    Image& image = *go.GetComponent<Image>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    runner.PressAt(Screen({0, 0}));
    EXPECT_EQ(image.tint(), button.pressedColor);
    runner.ReleaseAt(Screen({0, 0}));
    // The pointer still rests on the button after the release, so hovering alone leaves the normal
    // tint.
    EXPECT_EQ(image.tint(), button.normalColor);
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    // The tint changes inside the call; no frame runs in between.
    EXPECT_EQ(image.tint(), button.disabledColor);
    runner.TapAt(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);

    // A non-interactable group above disables the button but still takes the pointer.
    button.SetInteractable(true);
    // The group sits on the canvas object, an ancestor of the button, so the button's own flag
    // stays true while the group blocks it.
    CanvasGroup& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    runner.TapAt(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.PointerTakenByUI());
    group.SetInteractable(true);
    runner.TapAt(Screen({0, 0}));
    // Only the latest tap counts; the ones made while disabled are not delivered later.
    EXPECT_EQ(clicks, 2);
}

// Builds the scrolling scene anew for each test. The strip is 800 wider than the view, so its x
// runs from 0 at the start to -800 at the end.
class ScrollTest : public UiTest {
  protected:
    ScrollTest() {
        // A 400 wide view over a 1200 wide strip starting at the view's left edge.
        GameObject& view = MakeImage("view", canvas->transform(), {}, {400, 200});
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& strip = MakeImage("strip", view.transform(), {}, {});
        content = strip.GetComponent<RectTransform>();
        // Anchor and pivot both lie on the left edge, so anchoredPosition.x is the strip's left
        // edge measured from the view's. The height stretches with the view.
        content->SetSpec(
            {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .sizeDelta = {1200, 0}});
        scroll->SetContent(content);

        GameObject& bar = MakeImage("bar", canvas->transform(), {0, -300}, {400, 40});
        scrollbar = &bar.AddComponent<Scrollbar>();
        // Created with no size of its own: the scrollbar gives it its extent along the bar through
        // the anchors.
        GameObject& handle = MakeImage("handle", bar.transform(), {}, {});
        scrollbar->SetHandleRect(handle.GetComponent<RectTransform>());
        scroll->SetHorizontalScrollbar(scrollbar);
        runner.Step();
    }
    // These point at components of objects in the runner's scene and do not own them.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* scrollbar = nullptr;
};

TEST_F(ScrollTest, NormalizedPositionMapsTheHiddenWidth) {
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -400);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    // The scrollbar is read after a frame has run. In the other direction, SetValue moves the
    // content with no frame in between.
    runner.Step();
    // The linked scrollbar shows the position and the visible share.
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
    EXPECT_NEAR(scrollbar->size(), 400.0f / 1200.0f, 1e-5f);
    RectTransform& handle = *scrollbar->handleRect();
    // The handle takes 1/3 of the bar and leaves 2/3 to travel, so at 0.5 it spans 1/3 to 2/3.
    EXPECT_NEAR(handle.anchorMin().x, 0.5f * (1 - 1 / 3.0f), 1e-5f);
    EXPECT_NEAR(handle.anchorMax().x, 0.5f * (1 - 1 / 3.0f) + 1 / 3.0f, 1e-5f);
}

TEST_F(ScrollTest, ScrollbarValueMovesTheContent) {
    scrollbar->SetValue(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800);
    scrollbar->SetValue(-3);  // clamped
    EXPECT_FLOAT_EQ(scrollbar->value(), 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
}

TEST_F(ScrollTest, DragScrollsThenGlidesAndStopsInside) {
    // Both ends lie inside the view, which spans -200 to 200, so the press lands on the scroll
    // area.
    runner.Drag(Screen({150, 0}), Screen({-150, 0}), 10);
    // The content followed the finger all the way, and glides on in the release frame.
    EXPECT_LT(content->anchoredPosition().x, -300);
    EXPECT_GT(content->anchoredPosition().x, -340);
    EXPECT_LT(scroll->velocity().x, 0);  // still moving left
    runner.RunFor(3);
    const float rest = content->anchoredPosition().x;
    EXPECT_LT(rest, -300);
    EXPECT_GE(rest, -800.5f);  // not past the right edge once settled
    // Compared exactly, so the velocity must reach zero and not just fade towards it.
    EXPECT_EQ(scroll->velocity(), (Vector2{}));
}

TEST_F(ScrollTest, ElasticEdgeGivesWayAndPullsBack) {
    runner.PressAt(Screen({-150, 0}));
    for (int i = 1; i <= 10; ++i) runner.MoveTo(Screen({-150 + 30.0f * static_cast<float>(i), 0}));
    const float stretched = content->anchoredPosition().x;
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 300);  // follows less than the pointer beyond the edge
    runner.ReleaseAt(Screen({150, 0}));
    runner.RunFor(2);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5f);
}

TEST_F(ScrollTest, ClampedMovementNeverLeavesTheBounds) {
    scroll->movementType = MovementType::Clamped;
    runner.Drag(Screen({-150, 0}), Screen({150, 0}), 10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    // Three drags of 340 ask for 1020, more than the 800 available, and two moves each make them
    // fast enough to test the glide as well.
    runner.Drag(Screen({150, 0}), Screen({-190, 0}), 2);
    runner.Drag(Screen({150, 0}), Screen({-190, 0}), 2);
    runner.Drag(Screen({150, 0}), Screen({-190, 0}), 2);
    runner.RunFor(2);
    EXPECT_GE(content->anchoredPosition().x, -800);
}

TEST_F(ScrollTest, DraggingTheScrollbarHandleSetsTheValue) {
    // The handle covers the first third of the 400 wide bar (centred at x = -133 in canvas units).
    int changes = 0;
    scrollbar->onValueChanged.Add([&](float) { ++changes; });
    const float handleCentre = -200 + 400 / 6.0f;
    // The handle can travel 400 * 2/3, about 267, so moving it by half of that, about 133, gives
    // the value 0.5.
    runner.Drag(Screen({handleCentre, -300}), Screen({handleCentre + 400 * (2 / 3.0f) * 0.5f, -300}), 5);
    EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().x, -400, 0.5f);
    EXPECT_GT(changes, 0);
    // Pressing the bar beyond the handle jumps the handle there.
    runner.TapAt(Screen({200, -300}));
    // The tap is at the bar's right end, where the handle can go no further, so the value is 1.
    EXPECT_NEAR(scrollbar->value(), 1, 1e-3f);
}

}  // namespace
}  // namespace ps::ui::testing
