// The castle on screen: the gold tick and its flights to the counter, a castle off screen, flights
// lost while the camera moves, collectors leaving, and the navigation between castles.
#include <gtest/gtest.h>

#include <string>

#include "battle/session/battle_pool.h"
#include "castle_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps::test {
namespace {

// The texts for allies and collectors are pasted between the brackets as they come, so they must
// be comma-separated numbers or empty. FloorText(3, false, "0", "0,1") gives
// {"id":"3","isLock":false,"value":0,"femalePos":[0],"blackManPos":[0,1]}.
std::string FloorText(int id, bool locked, const std::string& allies = "",
                      const std::string& collectors = "") {
    return R"({"id":")" + std::to_string(id) + R"(","isLock":)" + (locked ? "true" : "false") +
           R"(,"value":0,"femalePos":[)" + allies + R"(],"blackManPos":[)" + collectors + "]}";
}

// A castle whose floors 3 and 4 (towers 0 and 2) are unlocked, `three` with an ally and two
// collectors, `four` with an ally and one collector; every other floor locked but "0".
std::string CastleText(const std::string& three, const std::string& four) {
    // Builds eleven entries, ids 0 to 10. The given texts replace the entries at positions 3 and
    // 4, so they should carry those same ids.
    std::string text = "[";
    for (int i = 0; i <= 10; ++i) {
        if (i) text += ",";
        if (i == 3)
            text += three;
        else if (i == 4)
            text += four;
        else
            text += FloorText(i, i != 0);
    }
    return text + "]";
}

class CastleSimulation : public CastleScene {
  protected:
    // Call this before Show, as the tests here do. An idle castle has floors 3 and 4 unlocked as
    // well, only without figures, so the two kinds differ in their people and not in their locks.
    void StoreProductiveCastles(bool firstProductive, bool secondProductive) {
        const std::string productive =
            CastleText(FloorText(3, false, "0", "0,1"), FloorText(4, false, "1", "0"));
        const std::string idle = CastleText(FloorText(3, false), FloorText(4, false));
        // castle_1 is the castle the tests reach as Castle(0), castle_2 is Castle(1).
        prefs.SetString("CastleData", "{\"castle_1\":" + (firstProductive ? productive : idle) +
                                          ",\"castle_2\":" + (secondProductive ? productive : idle) + "}");
    }
};

TEST_F(CastleSimulation, OneTickWithTwoTowersMarkedFliesTwoCoinsAndCreditsTheTickTwice) {
    StoreProductiveCastles(true, false);
    Show();
    CastleController& castle = Castle(0);
    ASSERT_EQ(Figures(Floor(0, 3), Person::BlackMan).size(), 2u);
    const int gold = data->PlayerGold();
    // Stops on the first frame with a coin in the air, so the checks below see the moment between
    // the tick and the credit.
    ASSERT_TRUE(runner.RunUntil([&] { return screen->flightsInAir() > 0; }, 5));
    EXPECT_EQ(castle.goldCollect, 3);
    // Towers count from 0 here while the icons count from 1: towers 0 and 2 light goldTower1 and
    // goldTower3, and goldTower2 stays dark.
    EXPECT_EQ(castle.detectTowerCollectGold, (std::vector<int>{0, 2}));
    EXPECT_EQ(screen->flightsInAir(), 2);
    EXPECT_TRUE(screen->goldTower1->activeSelf());
    EXPECT_TRUE(screen->goldTower3->activeSelf());
    EXPECT_FALSE(screen->goldTower2->activeSelf());
    for (auto* collector : Figures(Floor(0, 3), Person::BlackMan))
        EXPECT_TRUE(collector->goldIcon->activeSelf());
    EXPECT_EQ(data->PlayerGold(), gold) << "the gold is credited when the coins arrive";
    ASSERT_TRUE(runner.RunUntil([&] { return screen->flightsInAir() == 0; }, 3));
    // Each of the two flights brings the full tick of 3, hence 2 x 3 = 6 and not 3.
    EXPECT_EQ(data->PlayerGold(), gold + 6);
    EXPECT_FALSE(screen->goldTower1->activeSelf());
}

TEST_F(CastleSimulation, ACastleOffScreenNeitherProducesNorSendsCollectorsNorRequestsAds) {
    // Intervals this short would run out many times in the twelve seconds below if the second
    // castle's timers advanced, so zero timers at the end mean they stood still.
    config.castles[1].timeBlackManCollectGold = 1;
    config.castles[1].timeInterstitial = 1;
    StoreProductiveCastles(false, true);
    Show();
    CastleController& away = Castle(1);
    const size_t waiting = Figures(away, Person::BlackMan).size();
    const int gold = data->PlayerGold();
    runner.RunFor(12);
    EXPECT_EQ(data->PlayerGold(), gold);
    EXPECT_EQ(away.timerCollectGold, 0);
    EXPECT_EQ(away.timerBlackManLeave, 0);
    EXPECT_EQ(away.timerIntertitialsAds, 0);
    EXPECT_EQ(Figures(away, Person::BlackMan).size(), waiting) << "no collector left or came";
    // The control for the zeros above: without it they could also mean that no castle was running
    // at all.
    EXPECT_GT(Castle(0).timerBlackManComeback, 0) << "the castle on screen runs its timers";
}

TEST_F(CastleSimulation, FlightsStartedOrLandingWhileTheCameraMovesCreditNothing) {
    Show();
    // The locks are changed directly in the screen's data, which the screen does not notice by
    // itself; the check on the next line makes it show the arrows.
    for (CastleFloorData& floor : screen->castleFloorDatas.front().second) floor.isLock = false;
    screen->CheckFirstCastleUnlock();
    ASSERT_TRUE(screen->buttonRight->gameObject().activeSelf());
    const int gold = data->PlayerGold();

    // Started during the move: nothing shown.
    screen->OnButtonRightClicked();
    ASSERT_TRUE(screen->isMoving);
    // Tower 0 is asked to fly 5 gold while isMoving holds, so its icon must stay dark on the next
    // frame.
    screen->ShowGoldAnimation(0, 5, {0, 0, 0});
    runner.Step(1);
    EXPECT_FALSE(screen->goldTower1->activeSelf());
    ASSERT_TRUE(runner.RunUntil([&] { return !screen->isMoving; }, 2));
    EXPECT_EQ(screen->castleName->text(), "Castle 2");
    EXPECT_TRUE(screen->buttonLeft->interactable());
    EXPECT_FALSE(screen->buttonRight->interactable()) << "the last castle";

    // Started before the move, its wait ends during it: hidden, nothing credited.
    screen->ShowGoldAnimation(1, 5, {0, 0, 0});
    // One frame is enough for the icon of tower 1 to appear, which shows that this flight really
    // began while the camera stood still.
    runner.Step(1);
    EXPECT_TRUE(screen->goldTower2->activeSelf());
    // The move begins about 0.7 s into the flight, and the icon is looked at about 0.5 s later,
    // with the flight's wait over by then.
    runner.RunFor(0.7f);
    screen->OnButtonLeftClicked();
    runner.RunFor(0.5f);
    EXPECT_FALSE(screen->goldTower2->activeSelf());
    // Leaves time for the camera to arrive and for a late credit to show up. Neither request for 5
    // gold may have reached the balance taken at the start.
    runner.RunFor(1.5f);
    EXPECT_EQ(data->PlayerGold(), gold);
    EXPECT_EQ(screen->castleName->text(), "Castle 1");
    EXPECT_FALSE(screen->buttonLeft->interactable());
    EXPECT_TRUE(screen->buttonRight->interactable());
}

TEST_F(CastleSimulation, NavigationAppearsOnlyOnceTheFirstCastleIsCompleteWithTheLeftArrowDimmed) {
    Show();
    EXPECT_FALSE(screen->buttonLeft->gameObject().activeSelf());
    auto& floors = screen->castleFloorDatas.front().second;
    // The bound i + 1 < size leaves out the last floor, so exactly one lock is left. Taking the
    // list by reference matters, since a copy would leave the screen's own data locked.
    for (size_t i = 0; i + 1 < floors.size(); ++i) floors[i].isLock = false;
    screen->CheckFirstCastleUnlock();
    EXPECT_FALSE(screen->buttonLeft->gameObject().activeSelf()) << "one floor still locked";
    floors.back().isLock = false;
    screen->CheckFirstCastleUnlock();
    runner.Step(2);
    EXPECT_TRUE(screen->buttonLeft->gameObject().activeSelf());
    EXPECT_TRUE(screen->buttonRight->gameObject().activeSelf());
    EXPECT_FALSE(screen->buttonLeft->interactable());
    // The left arrow is shown but cannot be pressed on the first castle; its opacity of 0.6 is
    // compared with a tolerance because it is a float.
    EXPECT_NEAR(screen->buttonLeft->image()->color().a, 0.6f, 1e-4);
}

TEST_F(CastleSimulation, AChosenCollectorFallsWaitsWalksOutAndIsForgottenByTheSaveAtOnce) {
    config.castles[0].timeBlackManCollectGold = 2;
    StoreProductiveCastles(true, false);
    Show();
    CastleFloor& three = Floor(0, 3);
    CastleFloor& four = Floor(0, 4);
    // The castle starts with 2 + 1 = 3 collectors, both as figures and as saved positions. The
    // wait ends when three figures are still there but only two positions are saved, so the save
    // drops the collector before its figure has left.
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            return Figures(three, Person::BlackMan).size() + Figures(four, Person::BlackMan).size() == 3 &&
                   (three.Data()->blackManPos.size() + four.Data()->blackManPos.size()) == 2;
        },
        3));
    EXPECT_EQ(Effects().back(), "CharDropOut");
    // Either floor may be the one that loses a collector, so both are searched for the falling
    // figure.
    DragCharacterDanceController* leaving = nullptr;
    for (auto* man : Figures(three, Person::BlackMan))
        if (man->isFalling) leaving = man;
    for (auto* man : Figures(four, Person::BlackMan))
        if (man->isFalling) leaving = man;
    ASSERT_NE(leaving, nullptr);
    // Slightly more than the one second of the fall, so the landing and its sound have both
    // happened.
    runner.RunFor(1.05f);
    EXPECT_NEAR(leaving->transform().position().y, 0, 1e-3) << "down to the ground in one second";
    EXPECT_EQ(Effects().back(), "CharHitGround");
    runner.Step(1);
    EXPECT_TRUE(leaving->gameObject().activeInHierarchy()) << "waits, then walks";
    // The figure counts as gone once it is inactive in the hierarchy; the 30 s are an upper limit
    // for the wait and the walk, not their length.
    ASSERT_TRUE(runner.RunUntil([&] { return !leaving->gameObject().activeInHierarchy(); }, 30));
}

TEST_F(CastleSimulation, ShowingTheScreenAgainSendsACollectorStillOnItsWayBackToThePool) {
    Show();
    CastleController& castle = Castle(0);
    // Clears the collectors already standing on the default spots. The next one found is then
    // certain to have arrived during the test, still on its way in.
    for (Transform* spot : castle.posBlackManDefault)
        if (auto* man = spot->gameObject().GetComponentInChildren<DragCharacterDanceController>())
            ReturnToPool(man->gameObject());
    runner.Step(1);
    ASSERT_TRUE(runner.RunUntil([&] { return !Figures(castle, Person::BlackMan).empty(); }, 11))
        << "one arrives every 10 s";
    DragCharacterDanceController& walking = *Figures(castle, Person::BlackMan).front();
    ASSERT_TRUE(walking.isFalling) << "walking in";
    runner.Drag(ScreenOf(walking.transform().position() + Vector3{0, 1, 0}),
                ScreenOf(Floor(0, 0).transform().position()), 4);
    EXPECT_FALSE(walking.isDrag) << "a walking figure cannot be grabbed";

    // Hiding and showing the screen makes it restock its collectors; the frame in between lets the
    // hiding take effect first.
    screenObject->SetActive(false);
    runner.Step(1);
    screenObject->SetActive(true);
    runner.Step(2);
    // The pool may hand the same figure out again as a standing collector, so being active is
    // allowed and only being active while still falling is wrong.
    EXPECT_FALSE(walking.gameObject().activeInHierarchy() && walking.isFalling);
    for (auto* man : Figures(castle, Person::BlackMan))
        EXPECT_FALSE(man->isFalling) << "the restocked ones stand";
}

}  // namespace
}  // namespace ps::test
