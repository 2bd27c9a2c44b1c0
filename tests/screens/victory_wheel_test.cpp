#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "model/level.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "screens/victory_wheel/victory_wheel.h"
#include "screens/victory_wheel/victory_wheel_catalog.h"
#include "screens/victory_wheel/victory_wheel_look.h"
#include "support/widget_scene.h"

using namespace ps;

namespace {

using Data::Config::GameCurrencyType;

TEST(VictoryWheelSlots, AngleReadsAsTheSlotUnderThePointer) {
    // Slots are 45 degrees wide and centred on multiples of 45. Slot 1 straddles zero and owns
    // both its edges, 22.5 and 337.5, while the edge at 67.5 stays with slot 2. Angles outside one
    // turn wrap first: 405 reads as 45, slot 2, and -90 reads as 270, slot 7.
    const struct {
        float angle;
        int32_t slot;
    } cases[] = {{0, 1},     {22.5f, 1}, {22.6f, 2},  {45, 2},     {67.5f, 2},
                 {67.6f, 3}, {315, 8},   {337.4f, 8}, {337.5f, 1}, {359.9f, 1},
                 {360, 1},   {405, 2},   {-22.5f, 1}, {-22.6f, 8}, {-90, 7}};
    for (const auto& c : cases) EXPECT_EQ(VictoryWheel::SlotIndexFromAngle(c.angle), c.slot) << c.angle;
}

class VictoryWheelTest : public ps::test::WidgetScene {
  protected:
    VictoryWheelTest() {
        // A diamond reward stands before the gold and a second gold reward after it, so a wheel
        // that took the first entry, the last one or the sum would not arrive at 150.
        level.Rewards = {
            {GameCurrencyType::Diamond, 3}, {GameCurrencyType::Gold, 150}, {GameCurrencyType::Gold, 999}};
        // The session hands out a pointer to the fixture's own level, so a test can replace the
        // rewards without connecting again; the wheel sees them when it is next enabled.
        GameSessionLink::Connect({.loadedLevel = [this] { return &level; }});
    }

    /// A wheel on a disabled object turning at 45 degrees per second about +z, with labels a and b.
    VictoryWheel& Make(std::vector<VictoryWheelSlot> slots) {
        ps::GameObject& a = Element("Value A", {}, {200, 80});
        ps::GameObject& b = Element("Value B", {}, {200, 80});
        labelA = &a.AddComponent<ps::ui::Text>();
        labelB = &b.AddComponent<ps::ui::Text>();
        VictoryWheel* wheel = nullptr;
        ps::GameObject& object = Element("Wheel", {}, {400, 400}, [&](ps::GameObject& o) {
            // Disabled before the wheel is added, so that speed, axis, labels and slots are all in
            // place when a test enables it. Element has to run this callback before it returns, as
            // the wheel is dereferenced right after.
            o.SetActive(false);
            wheel = &o.AddComponent<VictoryWheel>();
            wheel->spinSpeed = 45;
            wheel->axis = {0, 0, 1};
            wheel->valueText = {labelA, labelB};
            wheel->slots = std::move(slots);
        });
        (void)object;
        return *wheel;
    }
    // Pairs of slot index and multiplier. Neighbouring slots differ, also from 8 round to 1, so
    // reading one slot too far shows up as a wrong amount.
    static std::vector<VictoryWheelSlot> Table() {
        return {{1, 2}, {2, 3}, {3, 2}, {4, 4}, {5, 2}, {6, 3}, {7, 2}, {8, 5}};
    }

    Level level;
    ps::ui::Text* labelA = nullptr;
    ps::ui::Text* labelB = nullptr;
};

TEST_F(VictoryWheelTest, MultipliersComeFromTheFirstMatchingSlotElseTwo) {
    // Index 3 is listed twice and its first row wins. The 1 for slot 5 shows that the default of 2
    // replaces a missing row only, not a low multiplier.
    auto& wheel = Make({{3, 7}, {3, 9}, {5, 1}});
    EXPECT_EQ(wheel.GetMultiplierFromIndex(3), 7);
    EXPECT_EQ(wheel.GetMultiplierFromIndex(5), 1);
    EXPECT_EQ(wheel.GetMultiplierFromIndex(4), 2);
    wheel.slots.clear();
    for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(wheel.GetMultiplierFromIndex(k), 2);
}

TEST_F(VictoryWheelTest, AWheelTurningAboutAnotherAxisWarnsOnce) {
    ps::log::Capture capture;
    auto& wheel = Make(Table());
    // Make has set the z axis, so the axis is changed while the wheel is still disabled. It is
    // then enabled twice and the single warning shows that the check does not repeat itself.
    wheel.axis = {0, 1, 0};
    wheel.gameObject().SetActive(true);
    wheel.gameObject().SetActive(false);
    wheel.gameObject().SetActive(true);
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "other than its local z"), 1);
}

TEST_F(VictoryWheelTest, TurnsShowingTheGoldRewardTimesTheSlotAndStopsOnTheShownMultiplier) {
    auto& wheel = Make(Table());
    wheel.gameObject().SetActive(true);
    EXPECT_FALSE(wheel.hasStop());
    EXPECT_EQ(wheel.baseValue(), 150);   // the first gold reward, past the diamonds
    EXPECT_EQ(labelA->text(), "+ 300");  // shown from the first frame: slot 1, times 2

    // A second and a half at 45 degrees per second: 67.5 degrees, still slot 2.
    RunFor(1.5f);
    // Slot 2 pays times 3, so the label reads 150 * 3 = 450.
    EXPECT_EQ(wheel.GetSlotIndexFromRotation(), 2);
    EXPECT_EQ(labelA->text(), "+ 450");
    RunFor(0.5f);
    // Two seconds make 90 degrees, the middle of slot 3, which pays times 2. This is an ASSERT
    // because the amounts below rest on that slot.
    ASSERT_EQ(wheel.GetSlotIndexFromRotation(), 3);
    EXPECT_EQ(labelB->text(), "+ 300");

    int32_t received = 0;
    // The handler runs inside StopWheel, so the multiplier can be read straight after the call,
    // with no frame in between.
    wheel.StopWheel([&](int32_t m) { received = m; });
    EXPECT_TRUE(wheel.hasStop());
    EXPECT_EQ(received, 2);
    EXPECT_EQ(wheel.currentValue(), wheel.baseValue() * received);
    // The angle is compared exactly after another second: a stopped wheel must not creep at all,
    // or the slot under the pointer could drift from the one paid.
    const float angle = wheel.transform().localEulerAngles().z;
    RunFor(1.0f);
    EXPECT_EQ(wheel.transform().localEulerAngles().z, angle);
    EXPECT_EQ(labelA->text(), "+ 300");
    EXPECT_EQ(labelB->text(), "+ 300");

    // Shown again, it turns on from where it stopped.
    level.Rewards = {{GameCurrencyType::Gold, 10}};
    wheel.gameObject().SetActive(false);
    wheel.gameObject().SetActive(true);
    EXPECT_FALSE(wheel.hasStop());
    // Still on slot 3, so the new reward of 10 shows as 10 * 2 = 20 without a frame having run.
    EXPECT_EQ(labelA->text(), "+ 20");
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, angle, 1e-3f);
    RunFor(1.0f);
    // One more second adds 45 degrees to about 90, which is slot 4, and 10 * 4 = 40.
    EXPECT_EQ(wheel.GetSlotIndexFromRotation(), 4);
    EXPECT_EQ(labelA->text(), "+ 40");
    wheel.StopWheel({});  // no handler: just stops
    EXPECT_TRUE(wheel.hasStop());
}

TEST_F(VictoryWheelTest, StoppingAtAnyMomentPaysWhatIsOnDisplay) {
    auto& wheel = Make(Table());
    wheel.spinSpeed = 137;  // lands on every slot at odd angles
    wheel.gameObject().SetActive(true);
    for (int i = 0; i < 40; ++i) {
        // Each round turns on from the angle where the last one stopped, since switching the
        // object off and on clears the stop but keeps the rotation. The label must match the
        // multiplier handed over, whichever slot that is.
        Step(7);
        int32_t received = 0;
        wheel.StopWheel([&](int32_t m) { received = m; });
        EXPECT_EQ(labelA->text(), "+ " + std::to_string(150 * received));
        wheel.gameObject().SetActive(false);
        wheel.gameObject().SetActive(true);
    }
}

TEST_F(VictoryWheelTest, WithoutGoldOrLevelTheValueIsZeroAndHugeRewardsDoNotWrap) {
    level.Rewards = {{GameCurrencyType::Diamond, 5}};
    auto& wheel = Make(Table());
    wheel.gameObject().SetActive(true);
    EXPECT_EQ(labelA->text(), "+ 0");

    // A link without a level source: enabling has to get by with no level and fall back to a base
    // of 0.
    GameSessionLink::Connect({});
    wheel.gameObject().SetActive(false);
    wheel.gameObject().SetActive(true);
    EXPECT_EQ(wheel.baseValue(), 0);

    // Half the maximum is 1073741823, and times 5 that is 5368709115, far past the int32 range.
    // The product must be held at the maximum instead of wrapping to a wrong or negative amount.
    level.Rewards = {{GameCurrencyType::Gold, std::numeric_limits<int32_t>::max() / 2}};
    GameSessionLink::Connect({.loadedLevel = [this] { return &level; }});
    wheel.transform().SetLocalEulerAngles({0, 0, 315});  // slot 8, times 5
    wheel.gameObject().SetActive(false);
    wheel.gameObject().SetActive(true);
    EXPECT_EQ(wheel.currentValue(), std::numeric_limits<int32_t>::max());
}

TEST_F(VictoryWheelTest, TheBuiltWheelPutsSlotKUnderThePointerAtItsAngle) {
    const auto slots = LoadVictoryWheelSlots(ps::ResolveAssetsDir() / "catalog");
    ASSERT_EQ(slots.size(), 8u);
    VictoryWheel& wheel = BuildVictoryWheel(canvas->transform(), slots);
    // The pointer hangs on the wheel's parent, not on the wheel, so it stays put while the labels
    // turn past it.
    ps::Transform& frame = *wheel.transform().parent();
    ps::Transform* pointer = frame.Find("Pointer");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(wheel.axis, ps::Vector3(0, 0, -1));
    ASSERT_EQ(wheel.valueText.size(), 1u);

    for (int k = 1; k <= 8; ++k) {
        // Slot k is centred under the pointer at 45 * (k - 1) degrees, for example 90 for slot 3.
        // Geometry, slot lookup and label text are checked at the same angle, so the drawn wheel
        // cannot disagree with what it pays.
        wheel.transform().SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(k - 1)});
        ps::Transform* label = wheel.transform().Find("Multiplier " + std::to_string(k));
        ASSERT_NE(label, nullptr);
        // The slot's label lies on the line from the hub to the pointer.
        const ps::Vector3 hub = wheel.transform().position(), tip = pointer->position();
        const ps::Vector3 at = label->position();
        EXPECT_NEAR(at.x, hub.x, 1e-2f) << k;
        EXPECT_GT(at.y, hub.y) << k;
        EXPECT_GT(tip.y, at.y) << k;
        EXPECT_EQ(wheel.GetSlotIndexFromRotation(), k);
        EXPECT_EQ(label->gameObject().GetComponent<ps::ui::Text>()->text(),
                  "x" + std::to_string(wheel.GetMultiplierFromIndex(k)));
    }
    // It turns as soon as it is built on a shown screen.
    const float before = wheel.transform().localEulerAngles().z;
    Step(10);
    EXPECT_NE(wheel.transform().localEulerAngles().z, before);
}

TEST(VictoryWheelCatalog, TheAuthoredTableHasEverySlotOnceAndPaysAtLeastDouble) {
    const auto slots = LoadVictoryWheelSlots(ps::ResolveAssetsDir() / "catalog");
    ASSERT_EQ(slots.size(), 8u);
    for (int32_t k = 1; k <= 8; ++k) {
        // The entry at position k - 1 must carry index k, which covers gaps, duplicates and order
        // at once.
        EXPECT_EQ(slots[static_cast<size_t>(k - 1)].index, k);
        EXPECT_GE(slots[static_cast<size_t>(k - 1)].multiplier, 2);
    }
}

TEST(VictoryWheelCatalog, BadTablesAreRefusedWithTheEntryNamed) {
    // Messages count entries from zero, so a repeated second entry is reported as slots[1].
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"slots":[{"index":9,"multiplier":2}]})", "slots[0]: index 9"},
        {R"({"slots":[{"index":1,"multiplier":2},{"index":1,"multiplier":3}]})",
         "slots[1]: index 1 is given twice"},
        {R"({"slots":[{"index":2,"multiplier":0}]})", "slots[0]: multiplier 0 is below 1"},
    };
    for (const auto& c : cases) {
        try {
            ReadVictoryWheelSlots(c.text);
            // Reached only when the table was accepted, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A value of the wrong type fails in the JSON reading itself, before the checks on range and
    // duplicates.
    EXPECT_THROW(ReadVictoryWheelSlots(R"({"slots":[{"index":"one"}]})"), ps::json::JsonReadError);

    ps::log::Capture capture;
    // A missing file does not throw: the load logs one error and returns an empty table, with
    // which the wheel pays its default of 2 for every slot.
    EXPECT_TRUE(LoadVictoryWheelSlots("/nonexistent").empty());
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "victory_wheel.json"), 1);
}

}  // namespace
