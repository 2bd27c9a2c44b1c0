// The end of a play: the loss and win routines, their reports, the reward choice and the screen
// that follows.
#include "battle/game_manager_fixture.h"

using namespace ps;

namespace {

using namespace game_manager_test;

// Runs the same loss once as a main level and once as a challenge. Whatever the first pass leaves
// behind is cleared, since the expected lists are exact.
TEST_F(GameManagerTest, LossReportsUnloadsAfterThePauseAndShowsTheLoseScreen) {
    for (const bool challenge : {false, true}) {
        Data().ReachLevel(3);
        ends.clear();
        screens.calls.clear();
        Manager().LoadLevel(challenge ? 1 : 7, challenge);
        // Cleared again after the load, so that the list checked at the end holds only what the
        // loss itself called.
        screens.calls.clear();
        std::vector<bool> raised;
        // The handler writes to a local of this pass, so it has to be removed before the pass
        // ends; otherwise the next loss would call it with a dead reference.
        auto sub = GameManager::OnGameEnd().Add([&](bool won) { raised.push_back(won); });
        ps::log::Capture log;
        Lose();
        GameManager::OnGameEnd().Remove(sub);

        EXPECT_TRUE(log.Contains("Game Over"));
        EXPECT_THAT(Sounds(), ElementsAre(std::pair<std::string, float>{"Lose", 1},
                                          std::pair<std::string, float>{"Die", 1}));
        audio.ClearEntries();
        EXPECT_THAT(raised, ElementsAre(false));
        EXPECT_EQ(GameManager::GameWin(), false);
        // One report, made at once and before the pause. Its duration is 0 because no time passes
        // between the load and the loss.
        EXPECT_THAT(ends,
                    ElementsAre(MissionEnd{challenge ? "Challenge" : "Main", false, challenge ? 1 : 7, 0}));
        // The level stays loaded during the pause and goes away only once the routine has run to
        // its end.
        runner.RunFor(1.5f);
        EXPECT_NE(GameManager::LoadedLevel(), nullptr);
        RunPastEnd();
        EXPECT_EQ(GameManager::LoadedLevel(), nullptr);
        // The HUD is hidden before the lose screen opens. A main loss passes -1 as the last value
        // and not its level 7, while the challenge passes its level 1.
        EXPECT_THAT(screens.calls,
                    ElementsAre("HideInGameHUD", challenge ? "ShowLoseScreen 1 1" : "ShowLoseScreen 0 -1"));
        EXPECT_EQ(GameManager::IsChallenge(), challenge);  // until the next load or the lobby
        // A loss leaves progress and gold as they were.
        EXPECT_EQ(Data().GetLevel(), 3);
        EXPECT_EQ(Data().PlayerGold(), 0);
    }
}

TEST_F(GameManagerTest, MissionDurationRoundsHalvesToEven) {
    // Without a recorded start there is nothing to subtract, and the duration is 0.
    EXPECT_EQ(GameManager::MissionSeconds(std::nullopt, 9), 0);
    struct Case {
        float start, now;
        // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0 and 1.5
        // gives 2. Other values go to the nearest, so 1.6 gives 2.
        int seconds;
    } cases[] = {{1, 3.5f, 2}, {1, 4.5f, 4}, {0, 0.5f, 0}, {2, 3.6f, 2}, {0, 1.5f, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::MissionSeconds(c.start, c.now), c.seconds) << c.now - c.start;

    for (const auto& [played, reported] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}}) {
        ends.clear();
        time().realtimeSinceStartup = 10;  // whole start: the sums below stay exact in float
        Manager().LoadLevel(0, false);
        // The clock moves between load and loss, because the load marks the start and the loss
        // reads the end. This checks the rounding in the report itself and not only in the helper.
        time().realtimeSinceStartup += played;
        Lose();
        // Guards the access to the first element below.
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].seconds, reported) << played;
    }
}

TEST_F(GameManagerTest, WinPaysTheBaseRewardAfterThePauseAndAdvancesTheLevel) {
    Data().ReachLevel(7);
    Manager().LoadLevel(7, false);
    std::vector<bool> raised;
    auto sub = GameManager::OnGameEnd().Add([&](bool won) { raised.push_back(won); });
    ps::log::Capture log;
    Win();
    GameManager::OnGameEnd().Remove(sub);

    EXPECT_TRUE(log.Contains("Game Won"));
    EXPECT_THAT(Sounds(), ElementsAre(std::pair<std::string, float>{"Win", 1}));
    EXPECT_THAT(raised, ElementsAre(true));
    EXPECT_FALSE(Hero().Dragable());
    EXPECT_THAT(ends, ElementsAre(MissionEnd{"Main", true, 7, 0}));
    // The reward event does not exist yet. It appears only when the pause is over and the base
    // reward has been paid, so a listener can't be added right after the win.
    EXPECT_EQ(GameManager::OnGameRewardSelected(), nullptr);
    // Just short of the end of the pause: nothing may be paid yet.
    runner.RunFor(1.9f);
    EXPECT_EQ(Data().PlayerGold(), 0);
    RunPastEnd();
    // The base reward of 100 gold and 2 diamonds is paid before the player chooses anything. A
    // multiplier later only adds the difference.
    EXPECT_EQ(Data().PlayerGold(), 100);
    EXPECT_EQ(Data().PlayerDiamond(), 2);
    EXPECT_EQ(Data().GetLevel(), 8);
    EXPECT_EQ(GameManager::LoadedLevel(), nullptr);
    EXPECT_NE(GameManager::OnGameRewardSelected(), nullptr);
    EXPECT_THAT(screens.calls, ::testing::Contains("ShowVictoryScreen"));
}

// The base reward is already paid when the choice is made. Choosing to multiply adds 200 gold and
// 4 diamonds to the 100 and 2, so the win brings 300 and 6 in all; declining adds nothing.
TEST_F(GameManagerTest, RewardChoicePaysMultiplierTimesInAllAndSettlesOnce) {
    struct Case {
        bool multiply;
        int gold, diamonds;
        std::string ad;
    } cases[] = {{true, 300, 6, "R WinMultiply check"}, {false, 100, 2, "I WinNextLevel Continue"}};
    // The balance is carried from one case to the next, so each case is measured as a difference
    // from these values.
    int32_t goldBefore = 0, diamondsBefore = 0;
    for (const Case& c : cases) {
        Data().ReachLevel(7);
        ads.requests.clear();
        Manager().LoadLevel(7, false);
        Win();
        RunPastEnd();
        ASSERT_TRUE(screens.onReward);
        int selected = 0;
        // The listener has to be added between the end of the pause and the choice, since settling
        // the reward drops the event again.
        GameManager::OnGameRewardSelected()->Add([&] { ++selected; });
        screens.calls.clear();
        screens.onReward(c.multiply);
        screens.onReward(c.multiply);  // the victory screen keeps its callback: later taps change nothing
        // Even the opposite answer is ignored after the first one, so the counts, the single ad
        // request and the payment below stay as the first call left them.
        screens.onReward(!c.multiply);
        EXPECT_EQ(Data().PlayerGold() - goldBefore, c.gold) << c.multiply;
        EXPECT_EQ(Data().PlayerDiamond() - diamondsBefore, c.diamonds) << c.multiply;
        EXPECT_EQ(selected, 1);
        EXPECT_EQ(GameManager::OnGameRewardSelected(), nullptr);
        EXPECT_EQ(ads.requests, std::vector<std::string>{c.ad});
        EXPECT_THAT(screens.calls, ::testing::Contains("StartGame"));
        goldBefore = Data().PlayerGold();
        diamondsBefore = Data().PlayerDiamond();
    }
}

TEST_F(GameManagerTest, MultiplierWithoutAReadyAdPaysNothingMoreAndCanBeRetried) {
    Data().ReachLevel(7);
    Manager().LoadLevel(7, false);
    Win();
    RunPastEnd();
    // Refusal must leave everything open: the wheel keeps turning and the reward event stays
    // alive, so the same callback can be used again.
    ads.rewardedReady = false;
    screens.onReward(true);
    EXPECT_EQ(Data().PlayerGold(), 100);
    EXPECT_FALSE(screens.Called("StopVictoryWheel"));
    EXPECT_NE(GameManager::OnGameRewardSelected(), nullptr);

    ads.rewardedReady = true;
    screens.wheelMultiplier = 5;
    screens.onReward(true);
    // With a factor of 5 the win is worth 500 in all: the 100 already paid plus 400 now. The
    // failed try has used up nothing.
    EXPECT_EQ(Data().PlayerGold(), 500);
}

TEST_F(GameManagerTest, NoAdsLevelStopsTheWheelWithoutAnAd) {
    Manager().LoadLevel(0, false);  // the player's level is 0
    EXPECT_TRUE(GameManager::IsNoAdsLevel());
    Win();
    RunPastEnd();
    // The player is on level 1 now, still a no-ads level.
    screens.onReward(true);
    EXPECT_TRUE(ads.requests.empty());
    // The multiplier is still paid in full, 3 times 100, although no ad was requested.
    EXPECT_EQ(Data().PlayerGold(), 300);
}

TEST_F(GameManagerTest, NoAdsRuleCoversTheFirstTwoLevelsAndTheirVictoryScreens) {
    struct Case {
        int playerLevel, played;
        // The pair 2 and 1 is the victory screen of level 1, when the player has already moved on
        // to level 2, so it is still free of ads. With 3 and 1 or 5 and 0 an early level is merely
        // replayed, and ads are allowed.
        bool noAds;
    } cases[] = {{0, 0, true}, {1, 1, true}, {2, 1, true}, {2, 2, false}, {3, 1, false}, {5, 0, false}};
    for (const Case& c : cases) {
        Data().ReachLevel(c.playerLevel);
        Manager().LoadLevel(c.played, false);
        EXPECT_EQ(GameManager::IsNoAdsLevel(), c.noAds) << c.playerLevel << " " << c.played;
    }
}

TEST_F(GameManagerTest, ReachingLevelFiveOpensTheCastleMapEitherWay) {
    for (const bool multiply : {true, false}) {
        // Also takes the player back from 5 to 4 for the second pass. The win then adds one to the
        // player's level whatever level was played: 4 becomes 5 although level 7 was loaded.
        Data().ReachLevel(4);
        Manager().LoadLevel(7, false);
        Win();
        RunPastEnd();
        ASSERT_EQ(Data().GetLevel(), 5);
        screens.calls.clear();
        screens.onReward(multiply);
        // The castle map takes the place of the next level, so exactly one of the two screens may
        // be called.
        EXPECT_TRUE(screens.Called("ShowCastleMap")) << multiply;
        EXPECT_FALSE(screens.Called("StartGame")) << multiply;
    }
}

TEST_F(GameManagerTest, ChallengeWinKeepsThePlayerLevelAndReturnsToTheLobby) {
    for (const bool multiply : {true, false}) {
        Data().ReachLevel(9);
        ads.requests.clear();
        Manager().LoadLevel(1, true);  // the three-tower level
        Win();
        RunPastEnd();
        EXPECT_EQ(Data().GetLevel(), 9);
        // The challenge flag outlives the unloading of the level, because the reward choice still
        // needs it to pick the lobby and the challenge ad names. It is cleared once the choice is
        // made.
        EXPECT_TRUE(GameManager::IsChallenge());
        screens.calls.clear();
        screens.onReward(multiply);
        EXPECT_TRUE(screens.Called("BackToStart 0")) << multiply;
        EXPECT_FALSE(GameManager::IsChallenge());
        EXPECT_EQ(ads.requests, std::vector<std::string>{multiply ? "R ChallengeWinMultiply check"
                                                                  : "I ChallengeWinNextLevel Continue"});
    }
    // Gold adds up over both passes: 300 with the multiplier and 100 without.
    EXPECT_EQ(Data().PlayerGold(), 300 + 100);
}

// The pending end belongs to the level that was lost. If it survived the new load, it would unload
// the new level and show a lose screen for a play that is still going on.
TEST_F(GameManagerTest, ANewLoadDuringTheEndPauseCancelsTheOldEnd) {
    Manager().LoadLevel(0, false);
    Lose();
    Manager().LoadLevel(7, false);
    RunPastEnd();
    EXPECT_NE(GameManager::LoadedLevel(), nullptr);
    // A new load also clears the result, so there is neither a win nor a loss until the new play
    // ends.
    EXPECT_FALSE(GameManager::GameWin().has_value());
    EXPECT_EQ(std::count_if(screens.calls.begin(), screens.calls.end(),
                            [](const std::string& s) { return s.starts_with("ShowLoseScreen"); }),
              0);
    Lose();
    Lose();  // an encounter after the end is ignored
    // One report from the first loss and one from the pair just above. The cancelled end keeps its
    // report, because that was made before the pause.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(GameManagerTest, HeroVibrationHonoursThePlayersSwitch) {
    ps::Device device([](const std::vector<std::string>&) { return true; });
    Manager().device = &device;
    std::vector<int> felt;
    device.onVibrate.Add([&](int ms) { felt.push_back(ms); });
    ASSERT_NE(SessionOf(engine()), nullptr);
    SessionOf(engine())->Vibrate(100);
    Data().DisableVibration(true);
    SessionOf(engine())->Vibrate(150);
    EXPECT_THAT(felt, ElementsAre(100));
}

/// The authored hero with its drag handler, the authored objects, the battle camera and physics: a

}  // namespace
