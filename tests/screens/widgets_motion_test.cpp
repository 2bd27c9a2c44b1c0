#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/sprite.h"
#include "screens/widgets/auto_update_aspect_ratio.h"
#include "screens/widgets/pulsing_object.h"
#include "screens/widgets/spinning_object.h"
#include "screens/widgets/swipe_menu.h"
#include "screens/widgets/time_button.h"
#include "screens/widgets/transition_screen.h"
#include "support/widget_scene.h"

using namespace ps;

namespace {

using ps::Vector3;
using WidgetTest = ps::test::WidgetScene;

// ---- countdown button ----

class TimeButtonTest : public WidgetTest {
  protected:
    // The listeners are added after Element has enabled the button, so the first enable leaves no
    // entry in the log; only a later one does.
    TimeButton& Make(float lifeTime = 5) {
        TimeButton* made = nullptr;
        ps::GameObject& fill = Element("Fill", {}, {100, 100});
        fillImage = &fill.AddComponent<ps::ui::Image>();
        Element("Timed", {}, {200, 200}, [&](ps::GameObject& o) {
            made = &o.AddComponent<TimeButton>();
            made->lifeTime = lifeTime;
            made->fillImage = fillImage;
        });
        made->onEnableEvent.Add([this] { log.push_back("enable@" + Now()); });
        made->onHalfwayEvent.Add([this] { log.push_back("halfway@" + Now()); });
        made->onTimeOutEvent.Add([this] { log.push_back("timeout@" + Now()); });
        return *made;
    }
    /// Game time in tenths of a second, rounded up.
    std::string Now() { return std::to_string(static_cast<int>(std::ceil(runner.time().time * 10 - 1e-3f))); }

    ps::ui::Image* fillImage = nullptr;
    std::vector<std::string> log;
};

TEST_F(TimeButtonTest, HalfwayJustAfterHalfTheTimeTimeOutAtTheEndThenShrinksAway) {
    auto& button = Make();
    // Exactly half of the 5 seconds is not enough, as the halfway event needs the time to be past
    // the middle. One frame later the clock is a little over 2.5, which rounds up to 26 tenths.
    RunFor(2.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(fillImage->fillAmount(), 0.5f, 0.01f);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"halfway@26"}));

    // Together with the single frame above this stops just short of 5 seconds, and the next 0.06
    // crosses the end.
    RunFor(2.45f);
    EXPECT_FALSE(button.hasTimeOut());
    RunFor(0.06f);
    ASSERT_TRUE(button.hasTimeOut());
    EXPECT_EQ(log.back(), "timeout@50");
    EXPECT_EQ(fillImage->fillAmount(), 0);

    // The time-out starts a shrink of its own. After 0.2 seconds the object is still active at
    // under half its size, and 0.15 later it has hidden itself.
    RunFor(0.2f);
    EXPECT_TRUE(button.gameObject().activeSelf());
    EXPECT_LT(button.transform().localScale().x, 0.5f);
    RunFor(0.15f);
    EXPECT_FALSE(button.gameObject().activeSelf());
    // Hiding puts x and y back to 1 but leaves z at 0; the next enable restores z too.
    EXPECT_EQ(button.transform().localScale(), Vector3(1, 1, 0));
}

TEST_F(TimeButtonTest, ReEnablingStartsAFreshCountdown) {
    auto& button = Make(1);
    RunFor(1.5f);
    ASSERT_FALSE(button.gameObject().activeSelf());
    // Drops the entries of the first countdown, so the three checked below belong to the second.
    log.clear();

    button.gameObject().SetActive(true);
    // Scale, timer and both flags must be reset by the enabling itself, before any frame, or the
    // new countdown would start as already over.
    EXPECT_EQ(button.transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(button.timer(), 0);
    EXPECT_FALSE(button.hasTimeOut());
    EXPECT_FALSE(button.hasReachedHalfWay());
    RunFor(1.1f);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].substr(0, 7), "enable@");
    EXPECT_EQ(log[1].substr(0, 8), "halfway@");
    EXPECT_EQ(log[2].substr(0, 8), "timeout@");
}

TEST_F(TimeButtonTest, ALifeTimeThatIsNotPositiveTimesOutAtOnceWithAWarning) {
    // The capture starts before the button is made, so a warning given during its creation is
    // counted too.
    ps::log::Capture capture;
    auto& button = Make(0);
    Step();
    EXPECT_TRUE(button.hasTimeOut());
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "lifeTime"), 1);
    // The immediate time-out still goes through the usual shrink and hide.
    RunFor(0.4f);
    EXPECT_FALSE(button.gameObject().activeSelf());
}

// ---- pulse and spin ----

TEST_F(WidgetTest, PulseBreathesUntilStoppedOrDisabled) {
    PulsingObject* pulse = nullptr;
    ps::GameObject& object = Element("Pulse", {}, {100, 100},
                                     [&](ps::GameObject& o) { pulse = &o.AddComponent<PulsingObject>(); });
    // Half a second takes the scale down to 0.95 and another half brings it back to 1, so one
    // breath lasts a second.
    RunFor(0.5f);
    EXPECT_NEAR(object.transform().localScale().x, 0.95f, 0.002f);
    RunFor(0.5f);
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 0.002f);
    // A quarter into the next breath the scale is between its two ends, so the stop below is
    // caught in mid-movement.
    RunFor(0.25f);
    EXPECT_LT(object.transform().localScale().x, 0.99f);

    pulse->StopPulse();
    EXPECT_FALSE(tweens.IsTweening(object.transform()));
    // Stopping leaves the scale where it was and does not return it to 1.
    const Vector3 held = object.transform().localScale();
    RunFor(0.5f);
    EXPECT_EQ(object.transform().localScale(), held);

    // Enabling starts a fresh pulse, disabling ends it.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(pulse->pulseTween().IsActive());
    object.SetActive(false);
    EXPECT_FALSE(tweens.IsTweening(object.transform()));

    // canPulse false: no pulse at all.
    pulse->canPulse = false;
    object.SetActive(true);
    EXPECT_FALSE(pulse->pulseTween().IsActive());
}

TEST_F(WidgetTest, SpinningObjectTurnsAboutItsLocalAxisOnGameTime) {
    SpinningObject* spin = nullptr;
    ps::GameObject& object = Element("Spin", {}, {100, 100}, [&](ps::GameObject& o) {
        spin = &o.AddComponent<SpinningObject>();
        spin->axis = {0, 0, 1};
    });
    // The speed is left at its default, which gives 50 degrees in one second.
    RunFor(1.0f);
    EXPECT_NEAR(object.transform().localEulerAngles().z, 50, 0.1f);
    // Frames still run at a time scale of 0 but no game time passes, so the angle must stay at 50.
    runner.time().timeScale = 0;
    RunFor(1.0f);
    EXPECT_NEAR(object.transform().localEulerAngles().z, 50, 0.1f);
}

// ---- snapping picker ----

class SwipeMenuTest : public WidgetTest {
  protected:
    SwipeMenuTest() {
        scrollbar = &Element("Bar", {0, -400}, {600, 40}).AddComponent<ps::ui::Scrollbar>();
        ps::GameObject& object = Element("Menu", {}, {600, 200}, [&](ps::GameObject& o) {
            menu = &o.AddComponent<SwipeMenu>();
            menu->scrollbar = scrollbar;
            menu->snapSpeed = 20;
        });
        // The items are children created after the menu. The step that follows lets the menu take
        // them in before a test reads positions or scales.
        for (const char* name : {"Skin A", "Skin B", "Skin C"})
            items.push_back(&runner.scene().CreateObject(name, &object.transform()).transform());
        Step();
    }
    float ScaleOf(int i) const { return items[static_cast<size_t>(i)]->localScale().x; }

    SwipeMenu* menu = nullptr;
    ps::ui::Scrollbar* scrollbar = nullptr;
    std::vector<ps::Transform*> items;
};

TEST_F(SwipeMenuTest, ItemsAreSpacedOverTheBarAndTheNearestOneGrowsAndIsSelected) {
    // Three items over a bar from 0 to 1 leave two gaps, so the spacing is 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(menu->distanceBetweenComponent(), 0.5f);
    EXPECT_EQ(menu->pos(), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(menu->selectedIndex(), 0);
    EXPECT_NEAR(ScaleOf(0), 1.1f, 1e-5f);
    // Item 2 is a full 1.0 away from the bar's value, beyond one spacing, so it has the smallest
    // scale. The menu scales x and y and leaves z at 0.
    EXPECT_EQ(items[2]->localScale(), Vector3(0.7f, 0.7f, 0));

    // Held: the position follows the bar and nothing snaps.
    runner.PressAt({0, 0});
    scrollbar->SetValue(0.42f);
    Step(5);
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.42f);
    EXPECT_EQ(menu->selectedIndex(), 1);  // within 0.2 of the spacing from 0.5
    // The scale falls in a straight line from 1.1 at an item to 0.7 one spacing away. Item 1 is
    // 0.08 off, giving 1.1 - 0.16 * 0.4 = 1.036, and item 0 is 0.42 off, giving 0.764.
    EXPECT_NEAR(ScaleOf(1), 1.1f + (0.08f / 0.5f) * (0.7f - 1.1f), 1e-4f);
    EXPECT_NEAR(ScaleOf(0), 1.1f + (0.42f / 0.5f) * (0.7f - 1.1f), 1e-4f);

    // Released: the bar glides onto the selected item.
    runner.ReleaseAt({0, 0});
    RunFor(1.0f);
    EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(ScaleOf(1), 1.1f, 1e-3f);
    // With the bar resting on item 1, item 0 is exactly one spacing away and so at its smallest.
    EXPECT_NEAR(ScaleOf(0), 0.7f, 1e-3f);
}

TEST_F(SwipeMenuTest, ReleasedBetweenItemsItGlidesToTheNearerOne) {
    runner.PressAt({0, 0});
    // 0.3 from item 1 and 0.2 from item 2, both close enough to pull: pulled both ways at once the
    // bar would come to rest between them with neither selected.
    scrollbar->SetValue(0.8f);
    Step();
    // An item is selected within a fifth of the spacing, here 0.1. At 0.8 neither neighbour is
    // that close, so the index keeps its starting value until the glide nears item 2.
    EXPECT_EQ(menu->selectedIndex(), 0);
    runner.ReleaseAt({0, 0});
    RunFor(1.5f);
    EXPECT_EQ(menu->selectedIndex(), 2);
    EXPECT_NEAR(scrollbar->value(), 1.0f, 1e-3f);
}

TEST_F(WidgetTest, ASwipeMenuWithOneItemWarnsAndStaysPut) {
    ps::log::Capture capture;
    auto& bar = Element("Bar", {0, -400}, {600, 40}).AddComponent<ps::ui::Scrollbar>();
    ps::GameObject& object = Element(
        "Menu", {}, {600, 200}, [&](ps::GameObject& o) { o.AddComponent<SwipeMenu>().scrollbar = &bar; });
    runner.scene().CreateObject("Only", &object.transform());
    RunFor(0.5f);
    // A single item has no neighbour to measure a spacing from. The menu says so once, not in each
    // of the frames run above, and keeps index 0.
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "needs two or more"), 1);
    EXPECT_EQ(object.GetComponent<SwipeMenu>()->selectedIndex(), 0);
}

// ---- fade cover ----

class TransitionTest : public WidgetTest {
  protected:
    // The 0.5 is the length of one fade, so a full transition takes about a second and its first
    // action falls in the middle.
    TransitionTest() : screen(&BuildTransitionScreen(runner.scene(), 0.5f)), group(screen->canvasGroup) {}

    // Must stay declared before group: members are initialised in this order, and group is read
    // through screen.
    TransitionScreen* screen;
    ps::ui::CanvasGroup* group;
    std::vector<std::string> log;
};

TEST_F(TransitionTest, FadesInRunsTheActionFadesOutAndReleasesTheBlock) {
    EXPECT_EQ(TransitionScreen::Instance(), screen);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts());

    // Starts at a value no alpha can have, so the check below also proves that the action ran and
    // set it.
    float alphaAtFadeIn = -1;
    screen->StartTransition(
        [&] {
            log.push_back("in");
            alphaAtFadeIn = group->alpha();
        },
        [&] { log.push_back("out"); });
    // The block is taken inside StartTransition, before the first frame, so no touch slips through
    // while the cover is still transparent.
    EXPECT_TRUE(group->blocksRaycasts());
    // The cover takes every touch, over the other canvases too.
    ps::GameObject& below =
        Element("Below", {}, {400, 400}, [](ps::GameObject& o) { o.AddComponent<ps::ui::Image>(); });
    runner.TapAt(Screen({0, 0}));
    EXPECT_EQ(events.hoveredObject(), &screen->gameObject());
    // Stops at 0.45 of the 0.5 second fade; the next 0.1 crosses its end. The first action then
    // finds the cover fully opaque, which lets it change the screen unseen.
    RunFor(0.45f);
    EXPECT_TRUE(log.empty());
    RunFor(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"in"}));
    EXPECT_EQ(alphaAtFadeIn, 1);
    RunFor(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"in", "out"}));
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts());
    // The same tap now reaches the object underneath, so the cover has really let go of the
    // touches and not just changed a flag.
    runner.TapAt(Screen({0, 0}));
    EXPECT_EQ(events.hoveredObject(), &below);
}

TEST_F(TransitionTest, WithoutAFadeOutActionTheBlockIsStillReleasedAndPauseDoesNotStopIt) {
    // Without game time the transition must still finish, or starting one from a paused game would
    // leave the cover blocking for good.
    runner.time().timeScale = 0;
    screen->StartTransition([&] { log.push_back("in"); });
    RunFor(1.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"in"}));
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(screen->IsTransitioning());
}

TEST_F(TransitionTest, ASecondTransitionFinishesTheFirstSoNoActionIsLost) {
    screen->StartTransition([&] { log.push_back("in 1"); }, [&] { log.push_back("out 1"); });
    // The first transition is broken off before its fade in has ended, so both of its actions are
    // still outstanding.
    RunFor(0.2f);
    screen->StartTransition([&] { log.push_back("in 2"); }, [&] { log.push_back("out 2"); });
    // The second call runs them in order before it returns. The block must then still be held, now
    // for the second transition, whose own actions follow in their usual time.
    EXPECT_EQ(log, (std::vector<std::string>{"in 1", "out 1"}));
    EXPECT_TRUE(group->blocksRaycasts());
    RunFor(1.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"in 1", "out 1", "in 2", "out 2"}));
    EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(TransitionTest, AnActionThatStartsTheNextTransitionKeepsTheBlock) {
    screen->StartTransition([] {},
                            [&] {
                                log.push_back("out 1");
                                // This starts a transition from within the end of another. The one
                                // that is ending must not release the block after this call, since
                                // it now belongs to the new one.
                                screen->StartTransition([&] { log.push_back("in 2"); });
                            });
    // Long enough for the first transition but not for the second one's fade in, so only the first
    // entry is there yet.
    RunFor(1.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"out 1"}));
    EXPECT_TRUE(group->blocksRaycasts());
    RunFor(1.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"out 1", "in 2"}));
    EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(TransitionTest, ASecondInstanceDestroysItsOwnObject) {
    ps::GameObject& second = Element("Transition 2", {}, {10, 10}, [](ps::GameObject& o) {
        o.AddComponent<ps::ui::CanvasGroup>();
        o.AddComponent<TransitionScreen>();
    });
    // Taken while the object is alive, so its end can be checked without touching the C++
    // reference, which dangles once the object is destroyed.
    const ps::ObjectRef ref = second.Ref();
    Step();
    EXPECT_FALSE(ref.IsAlive());
    // The later instance removes itself and must not take over or clear the shared one on its way
    // out.
    EXPECT_EQ(TransitionScreen::Instance(), screen);
}

// ---- aspect keeper ----

TEST_F(WidgetTest, AspectKeeperFollowsTheSpriteAndFallsBackToOne) {
    // The ratio is width over height: 300 / 100 = 3 and 100 / 400 = 0.25. The flat sprite has no
    // height to divide by.
    const ps::ui::Sprite wide{.name = "wide", .size = {300, 100}};
    const ps::ui::Sprite tall{.name = "tall", .size = {100, 400}};
    const ps::ui::Sprite flat{.name = "flat", .size = {100, 0}};
    ps::ui::Image* image = nullptr;
    ps::ui::AspectRatioFitter* fitter = nullptr;
    Element("Picture", {}, {200, 200}, [&](ps::GameObject& o) {
        image = &o.AddComponent<ps::ui::Image>();
        image->SetSprite(&wide);
        fitter = &o.AddComponent<ps::ui::AspectRatioFitter>();
        // Added last, when image and fitter are both on the object. The first ratio is there
        // without a frame, while later sprite changes are picked up in the next step.
        o.AddComponent<Core::Utility::AutoUpdateAspectRatio>();
    });
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 3);
    image->SetSprite(&tall);
    Step();
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 0.25f);
    image->SetSprite(nullptr);
    Step();
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 1);

    ps::log::Capture capture;
    // Moves the ratio away from 1 first, so that the 1 found for the flat sprite is a real
    // fallback and not a leftover from the missing sprite before.
    image->SetSprite(&wide);
    Step();
    image->SetSprite(&flat);
    Step();
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 1);
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "\"flat\""), 1);
}

}  // namespace
