#include <gtest/gtest.h>

#include "ui_fixture.h"

#include "platform/ui/text.h"

namespace ps::ui::testing {
namespace {

using Log = std::vector<std::string>;

TEST_F(UiTest, TopmostElementTakesThePress) {
    Transform& root = canvas->transform();
    MakeButtonLike("below", root, {0, 0}, {400, 400});
    GameObject& above = MakeButtonLike("above", root, {100, 0}, {400, 400});
    MakeButtonLike("child", above.transform(), {0, 0}, {100, 100});

    runner.TapAt(Screen({-150, 0}));  // only the lower one is there
    runner.TapAt(Screen({250, 0}));   // the later sibling covers the earlier one
    runner.TapAt(Screen({100, 0}));   // a child draws over its parent
    EXPECT_EQ(log, (Log{"below:enter", "below:down", "below:up", "below:click",  //
                        "below:exit", "above:enter", "above:down", "above:up", "above:click", "child:enter",
                        "child:down", "child:up", "child:click"}));
}

TEST_F(UiTest, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& bottom = MakeCanvas("Bottom", -1);
    MakeButtonLike("onTop", top.transform(), {0, 0}, {200, 200});
    MakeButtonLike("onDefault", canvas->transform(), {0, 0}, {200, 200});
    MakeButtonLike("onBottom", bottom.transform(), {0, 0}, {200, 200});
    runner.TapAt(Screen({0, 0}));
    EXPECT_EQ(log, (Log{"onTop:enter", "onTop:down", "onTop:up", "onTop:click"}));

    log.clear();
    top.SetSortingOrder(-5);
    runner.TapAt(Screen({10, 0}));
    EXPECT_EQ(log,
              (Log{"onTop:exit", "onDefault:enter", "onDefault:down", "onDefault:up", "onDefault:click"}));
}

TEST_F(UiTest, GroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    MakeButtonLike("under", canvas->transform(), {0, 0}, {1080, 1920});
    GameObject& cover = MakeButtonLike("cover", canvas->transform(), {0, 0}, {1080, 1920});
    MakeButtonLike("coverChild", cover.transform(), {0, 0}, {100, 100});
    CanvasGroup& group = cover.AddComponent<CanvasGroup>();

    runner.TapAt(Screen({0, 0}));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "coverChild:click");

    log.clear();
    group.SetBlocksRaycasts(false);  // the whole subtree is hidden from the pointer, alpha or not
    runner.TapAt(Screen({0, 0}));
    EXPECT_EQ(log,
              (Log{"coverChild:exit", "cover:exit", "under:enter", "under:down", "under:up", "under:click"}));
}

// Stands for world input: records in Update whether the UI took the press of this frame.
class WorldProbe : public Component {
  public:
    void Update() override {
        if (!scene().time().frameCount) return;
        if (ui::PointerTakenByUI(engine()))
            ++takenFrames;
        else if (engine().input().GetPointerDown())
            ++worldPresses;
    }
    int worldPresses = 0, takenFrames = 0;
};

TEST_F(UiTest, UiTakesThePointerBeforeTheWorldAndLeavesTheRest) {
    GameObject& panel = MakeImage("panel", canvas->transform(), {0, 0}, {200, 200});
    GameObject& decoration = MakeImage("decoration", canvas->transform(), {0, 500}, {200, 200});
    decoration.GetComponent<Image>()->SetRaycastTarget(false);
    WorldProbe& world = runner.scene().CreateObject("world").AddComponent<WorldProbe>();
    runner.Step();

    // A plain image with no handlers still takes the pointer for the whole press.
    runner.PressAt(Screen({0, 0}));
    EXPECT_TRUE(events.IsPointerOverUI());
    runner.MoveTo(Screen({400, 400}));
    EXPECT_FALSE(events.IsPointerOverUI());
    EXPECT_TRUE(events.PointerTakenByUI());
    runner.ReleaseAt(Screen({400, 400}));
    EXPECT_EQ(world.worldPresses, 0);
    EXPECT_EQ(world.takenFrames, 3);

    // Empty space and images that are not raycast targets reach the world.
    runner.TapAt(Screen({400, -400}));
    runner.TapAt(Screen({0, 500}));
    EXPECT_EQ(world.worldPresses, 2);
    EXPECT_FALSE(events.PointerTakenByUI());

    // An inactive panel takes nothing.
    panel.SetActive(false);
    runner.TapAt(Screen({0, 0}));
    EXPECT_EQ(world.worldPresses, 3);
}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameElementWithoutMoving) {
    MakeButtonLike("a", canvas->transform(), {-300, 0}, {300, 300});
    MakeButtonLike("b", canvas->transform(), {300, 0}, {300, 300});

    runner.PressAt(Screen({-300, 0}));
    runner.MoveTo(Screen({300, 0}));
    runner.ReleaseAt(Screen({300, 0}));
    // The pressed element gets its up wherever the pointer is released, but no click.
    EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:exit", "b:enter", "a:up"}));

    log.clear();
    runner.PressAt(Screen({300, 0}));
    runner.MoveTo(Screen({300 + 5, 0}));  // within the drag threshold: still a tap
    runner.ReleaseAt(Screen({300 + 5, 0}));
    EXPECT_EQ(log, (Log{"b:down", "b:up", "b:click"}));

    log.clear();
    runner.PressAt(Screen({300, 0}));
    runner.MoveTo(Screen({300 + 60, 0}));  // beyond it and back: no longer a tap
    runner.MoveTo(Screen({300, 0}));
    runner.ReleaseAt(Screen({300, 0}));
    EXPECT_EQ(log, (Log{"b:down", "b:up"}));
}

TEST_F(UiTest, QuickRetapReleasesTheOldPressBeforeTheNewOne) {
    MakeButtonLike("a", canvas->transform(), {-300, 0}, {300, 300});
    MakeButtonLike("b", canvas->transform(), {300, 0}, {300, 300});
    runner.PressAt(Screen({-300, 0}));
    // Release and a new press fed before the same frame, the new one elsewhere.
    runner.input().FeedPointerUp(Screen({-300, 0}));
    runner.input().FeedPointerMove(Screen({300, 0}));
    runner.input().FeedPointerDown(Screen({300, 0}));
    runner.Step();
    runner.ReleaseAt(Screen({300, 0}));
    EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:down", "b:up", "b:click"}));
}

TEST_F(UiTest, DragGoesToTheDragHandlerAndTakesThePressFromAButtonInside) {
    GameObject& list = MakeImage("list", canvas->transform(), {0, 0}, {800, 400});
    DragRecorder& drag = list.AddComponent<DragRecorder>(log);
    MakeButtonLike("item", list.transform(), {0, 0}, {200, 200});

    runner.PressAt(Screen({0, 0}));
    runner.MoveTo(Screen({4, 0}));   // below the threshold: nothing yet
    runner.MoveTo(Screen({40, 0}));  // the drag begins and the item loses its press
    runner.MoveTo(Screen({70, 0}));
    runner.ReleaseAt(Screen({70, 0}));
    // Enter runs from the hit upwards; the list never got the down, so it gets no up either.
    EXPECT_EQ(log, (Log{"item:enter", "list:enter", "item:down", "item:up", "list:begin", "list:drag",
                        "list:drag", "list:end"}));
    EXPECT_EQ(drag.lastDelta, (Vector2{30, 0}));
}

TEST_F(UiTest, EventsGoToTheFirstHandlerAboveTheHitAndEnterExitFollowTheHierarchy) {
    GameObject& button = MakeButtonLike("button", canvas->transform(), {0, 0}, {400, 200});
    GameObject& label = runner.scene().CreateObject("label", &button.transform());
    label.AddComponent<Text>().SetText("Play");
    label.GetComponent<RectTransform>()->SetSpec(
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    MakeButtonLike("badge", button.transform(), {180, 80}, {60, 60});

    runner.TapAt(Screen({0, 0}));      // the hit is the label; the button handles it
    runner.MoveTo(Screen({180, 80}));  // onto the badge: the button stays entered
    runner.MoveTo(Screen({0, 500}));   // off everything: both exit, child first
    EXPECT_EQ(log, (Log{"button:enter", "button:down", "button:up", "button:click", "badge:enter",
                        "badge:exit", "button:exit"}));
}

TEST_F(UiTest, HitsFollowScaleAndRotationOfTheTransform) {
    GameObject& wide = MakeButtonLike("wide", canvas->transform(), {0, 0}, {400, 100});
    wide.transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    runner.TapAt(Screen({0, 150}));
    EXPECT_EQ(log.back(), "wide:click");
    log.clear();
    runner.TapAt(Screen({150, 0}));
    EXPECT_TRUE(log.empty() || log.back() == "wide:exit");

    // A flat z scale (a button scaled to (1, 1, 0)) still hits; a zero x/y scale never does.
    wide.transform().SetLocalEulerAngles({0, 0, 0});
    wide.transform().SetLocalScale({1, 1, 0});
    log.clear();
    runner.TapAt(Screen({150, 0}));
    EXPECT_EQ(log.back(), "wide:click");
    wide.transform().SetLocalScale({0, 0, 0});
    log.clear();
    runner.TapAt(Screen({0, 0}));
    runner.TapAt(Screen({300, 300}));
    EXPECT_EQ(log, (Log{"wide:exit"}));
}

TEST_F(UiTest, DestroyedPressTargetIsForgottenSafely) {
    GameObject& a = MakeButtonLike("a", canvas->transform(), {0, 0}, {300, 300});
    runner.PressAt(Screen({0, 0}));
    runner.scene().Destroy(a);
    runner.Step();
    runner.ReleaseAt(Screen({0, 0}));
    EXPECT_EQ(log, (Log{"a:enter", "a:down"}));
    EXPECT_TRUE(events.PointerTakenByUI());  // still this press's release frame
    runner.Step();
    EXPECT_FALSE(events.PointerTakenByUI());
}

}  // namespace
}  // namespace ps::ui::testing
