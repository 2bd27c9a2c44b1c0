// The castle figures under real drags: allies and collectors take free slots recorded in the save,
// a drop on a locked floor or on nothing goes back, the hero buys a floor it passes over, and the
// tutorial ends once both pointers are done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "castle_fixture.h"
#include "platform/anim/animator.h"

namespace ps::test {
namespace {

// Moves castle figures with simulated pointer drags and checks the parent, slot, save text and
// tutorial state after the drop. Allies and collectors are stored as slot numbers in a floor's
// femalePos and blackManPos, so the tests compare both the floor data and the saved string. A
// placed ally leaves its castle's waiting list, so the order of the drags decides which figure a
// later lookup returns.
constexpr int kLevelWithAllies = 45;

class CastleFigures : public CastleScene {
  protected:
    void SetUp() override {
        Show(kLevelWithAllies);
        // Five is the number the full-floor test needs: four allies to fill the slots and one left
        // over. A fatal failure in SetUp keeps the test body from running.
        ASSERT_GE(data->GetFemaleSavedNumber(), 5) << "the catalog frees allies on its way";
    }
    // Looks the figure up anew at each call. Once that ally is placed, the next call returns
    // another one, so a test that moves the same ally twice must keep the reference.
    DragCharacterDanceController& WaitingAlly(int castle = 0) {
        return *Castle(castle).femaleInDefaults.at(0);
    }
    DragCharacterDanceController& Hero(int castle = 0) { return *Castle(castle).characterModel; }
    DragCharacterDanceController& WaitingCollector() {
        // The vector is a local list of pointers; the returned reference is to the figure in the
        // scene and stays good after the list is gone.
        auto men = Figures(Castle(0), Person::BlackMan);
        return *men.at(0);
    }
};

TEST_F(CastleFigures, AnAllyDroppedOnAnUnlockedFloorTakesTheFirstSlotAndMovesOnLater) {
    // Counted before the drag, because placing an ally in castle 0 also takes one from the waiting
    // list of castle 1.
    const size_t otherWaiting = Castle(1).femaleInDefaults.size();
    DragCharacterDanceController& ally = WaitingAlly();
    ASSERT_TRUE(screen->tutorialForFemale->activeSelf());
    DragOnto(ally, Floor(0, 0));
    EXPECT_EQ(ally.floorParent, &Floor(0, 0));
    EXPECT_EQ(ally.transform().parent(), Floor(0, 0).femalePosition[0]);
    EXPECT_EQ(Floor(0, 0).Data()->femalePos, std::vector<int32_t>{0});
    EXPECT_NE(Saved().find(R"({"id":"0","isLock":false,"value":0,"femalePos":[0],)"), std::string::npos);
    EXPECT_FALSE(screen->tutorialForFemale->activeSelf());
    EXPECT_EQ(Castle(1).femaleInDefaults.size(), otherWaiting - 1) << "the other castle shows one ally less";
    EXPECT_EQ(std::count(Castle(0).femaleInDefaults.begin(), Castle(0).femaleInDefaults.end(), &ally), 0);
    EXPECT_TRUE(ally.Animator()->GetBool("Dancing"));

    // On to another unlocked floor: the old slot leaves the save, the new one joins it.
    Floor(0, 3).Data()->isLock = false;
    // Lock data and lock picture are switched by hand, so the floor is open without paying its 300
    // gold.
    Floor(0, 3).lockImage->SetActive(false);
    DragOnto(ally, Floor(0, 3));
    EXPECT_TRUE(Floor(0, 0).Data()->femalePos.empty());
    EXPECT_EQ(Floor(0, 3).Data()->femalePos, std::vector<int32_t>{0});
    EXPECT_NE(Saved().find(R"({"id":"3","isLock":false,"value":0,"femalePos":[0],)"), std::string::npos);
}

TEST_F(CastleFigures, DropsOnALockedFloorOnNothingOrOnAFullFloorGoBackAndSaveNothing) {
    // A copy of the list, because the controller's own list shrinks with each placed ally while
    // the loop below still walks through all five.
    const std::vector<DragCharacterDanceController*> waiting = Castle(0).femaleInDefaults;
    ASSERT_EQ(waiting.size(), 5u);
    DragCharacterDanceController& ally = *waiting[0];
    const Vector3 start = ally.transform().position();
    auto near = [](Vector3 a, Vector3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
    };
    const std::string saved = Saved();
    DragOnto(ally, Floor(0, 1));
    EXPECT_TRUE(near(ally.transform().position(), start)) << "locked floor";
    // Starts one unit above the figure's position, the same grip DragOnto uses, and ends four
    // units below it.
    runner.Drag(ScreenOf(start + Vector3{0, 1, 0}), ScreenOf(start + Vector3{0, -4, 0}), 8);
    EXPECT_TRUE(near(ally.transform().position(), start)) << "no floor under the way";
    EXPECT_EQ(Saved(), saved);

    // Every ally slot of floor "0" taken: the next ally stays where it was.
    for (size_t s = 1; s < waiting.size(); ++s) {
        DragOnto(*waiting[s], Floor(0, 0));
        ASSERT_EQ(waiting[s]->floorParent, &Floor(0, 0));
    }
    // Taken again after the four drops, which changed the save; the refused fifth drop must leave
    // this newer text alone.
    const std::string full = Saved();
    DragOnto(ally, Floor(0, 0));
    EXPECT_EQ(ally.floorParent, nullptr);
    EXPECT_TRUE(near(ally.transform().position(), start));
    EXPECT_EQ(Saved(), full);
    EXPECT_EQ(Floor(0, 0).Data()->femalePos, (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(CastleFigures, ThePassingHeroBuysAGoldFloorAndEndsTheTutorialWithTheAlly) {
    // Floor "1" costs 100 * 1 = 100 gold in the fixture, so 150 leaves the 50 expected below.
    data->AddGold(150);
    DragCharacterDanceController& hero = Hero();
    ASSERT_TRUE(screen->tutorialForMen->activeSelf());
    ASSERT_EQ(data->isCastleTutorial, true);
    DragOnto(hero, Floor(0, 1), 12);
    EXPECT_FALSE(Floor(0, 1).Data()->isLock);
    EXPECT_EQ(data->PlayerGold(), 50);
    EXPECT_EQ(hero.transform().parent(), Floor(0, 1).characterPosition[0]);
    EXPECT_FALSE(screen->tutorialForMen->activeSelf());
    EXPECT_TRUE(data->isCastleTutorial) << "the ally pointer is still up";
    EXPECT_NE(Saved().find(R"({"id":"1","isLock":false)"), std::string::npos);

    // The hero has already cleared its own pointer, so this drop finishes the second half of the
    // tutorial.
    DragOnto(WaitingAlly(), Floor(0, 1));
    EXPECT_FALSE(data->isCastleTutorial);
    // The default of 1 makes a key that was not written fail the check as well.
    EXPECT_EQ(prefs.GetInt("CastleTutorial", 1), 0);

    // The hero dropped again onto that floor, which now holds an ally.
    backend.ClearEntries();
    DragOnto(hero, Floor(0, 1));
    // Just the first effect and the last three are compared, so sounds played between grab and
    // release may vary.
    const std::vector<std::string> effects = Effects();
    ASSERT_GE(effects.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(effects.end() - 3, effects.end()),
              (std::vector<std::string>{"ReleaseAlly", "ReleaseAlly", "Release"}));
    EXPECT_EQ(effects.front(), "Grab");
}

TEST_F(CastleFigures, ACollectorOnAFloorWithAnAllyProducesGoldAtTheNextTick) {
    DragOnto(WaitingAlly(), Floor(0, 0));
    DragCharacterDanceController& collector = WaitingCollector();
    DragOnto(collector, Floor(0, 0));
    ASSERT_EQ(collector.floorParent, &Floor(0, 0));
    EXPECT_EQ(Floor(0, 0).Data()->blackManPos, std::vector<int32_t>{0});
    // Read after both drops, so the check measures only what the collector adds.
    const int gold = data->PlayerGold();
    runner.RunFor(4.2f);
    EXPECT_TRUE(collector.goldIcon->activeSelf());
    // Brings the total to 5.8 seconds after the drop. The icon is checked at 4.2 and the gold at
    // 5.8, by which time exactly one payment must have arrived.
    runner.RunFor(1.6f);
    EXPECT_EQ(data->PlayerGold(), gold + 1) << "one collector, one tower";
}

}  // namespace
}  // namespace ps::test
