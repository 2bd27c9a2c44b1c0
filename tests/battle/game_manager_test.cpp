// Loading a level: which record, the hero, the unlock and start-weapon steps, the camera preview and
// the tower changes.
#include "battle/game_manager_fixture.h"

using namespace ps;

namespace {

using namespace game_manager_test;

// Level 40 lies past the 32 entries, so each load draws a catalog index while the player's number
// stays 40. Forty loads make it very unlikely that one of two equally likely candidates is never
// seen. Loading again without an unload also has to work.
TEST_F(GameManagerTest, LevelNumberBeyondCatalogReplaysFrom29ToNextToLast) {
    std::set<int32_t> drawn;
    for (int i = 0; i < 40; ++i) {
        Manager().LoadLevel(40, false);
        ASSERT_NE(GameManager::LoadedLevel(), nullptr);
        drawn.insert(GameManager::LoadedLevel()->Index);
        EXPECT_EQ(GameManager::CurrentLevel(), 40);
    }
    // A new draw at every load, never the last level of the catalog.
    EXPECT_EQ(drawn, (std::set<int32_t>{29, 30}));
}

// A number below the count is its own index: 3 of 32 gives 3. Beyond that the draw runs from 29 to
// the next-to-last entry, so 100 of 32 gives 29 or 30. Small catalogs narrow it to one entry: 30
// of 30 gives 28, 5 of 3 gives 1, and 1 of 1 gives 0. An empty catalog gives -1.
TEST_F(GameManagerTest, CatalogIndexStaysValidForAnyCatalogSize) {
    struct Case {
        int32_t level, count, from, to;  // result within [from, to]
    } cases[] = {
        {3, 32, 3, 3},    {31, 32, 31, 31}, {32, 32, 29, 30}, {100, 32, 29, 30}, {31, 31, 29, 29},
        {30, 30, 28, 28}, {5, 3, 1, 1},     {2, 2, 0, 0},     {1, 1, 0, 0},      {0, 0, -1, -1},
    };
    // The fixed seed repeats the same draws in each run, and 20 tries per case probe the ends of
    // the range.
    ps::Random random(7);
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) {
            const int32_t index = GameManager::CatalogIndexFor(c.level, c.count, random);
            EXPECT_GE(index, c.from) << c.level << " of " << c.count;
            EXPECT_LE(index, c.to) << c.level << " of " << c.count;
        }
}

// Challenge 1 points to catalog level 3. The session keeps both numbers apart: CurrentLevel is the
// challenge number, CurrentLevelIndex the catalog entry.
TEST_F(GameManagerTest, ChallengePlayUsesTheCatalogLevelItsEntryNames) {
    Manager().LoadLevel(1, true);
    ASSERT_NE(GameManager::LoadedLevel(), nullptr);
    EXPECT_EQ(GameManager::LoadedLevel()->Index, kThreeTowerLevel);
    EXPECT_EQ(Manager().CurrentLevelIndex(), kThreeTowerLevel);
    EXPECT_EQ(GameManager::CurrentLevel(), 1);
    EXPECT_TRUE(GameManager::IsChallenge());
    EXPECT_FALSE(GameManager::IsNoAdsLevel());

    Manager().UnloadLevel(false);
    EXPECT_FALSE(GameManager::IsChallenge());
    EXPECT_EQ(GameManager::LoadedLevel(), nullptr);
}

TEST_F(GameManagerTest, ALevelLoadedBeforeTheFirstFrameKeepsItsNumber) {
    // Fresh progress is level 0, so 2 would visibly change if Start fell back to the saved number.
    // SetUp has already run a frame, which is why Start is called by hand.
    Manager().LoadLevel(2, false);
    Manager().Start();  // the session's first frame comes after a level started from the command line
    EXPECT_EQ(GameManager::CurrentLevel(), 2);
}

TEST_F(GameManagerTest, NumbersThatNameNoLevelAreRefusedAndLoadNothing) {
    // The capture has to exist before the loads, as it is what the messages are read from
    // afterwards.
    ps::log::Capture log;
    Manager().LoadLevel(-1, false);
    // The challenge list has two entries, so 2 is the first number past its end.
    Manager().LoadLevel(2, true);
    EXPECT_EQ(GameManager::LoadedLevel(), nullptr);
    EXPECT_FALSE(GameManager::IsChallenge());
    EXPECT_TRUE(log.Contains("No level -1"));
    EXPECT_TRUE(log.Contains("No challenge 2"));
    EXPECT_EQ(engine().pool().SpawnedCount("hero"), 0);
}

TEST_F(GameManagerTest, LoadBuildsLevelAndHeroAndUnloadReturnsThemToThePool) {
    int loaded = 0;
    auto sub = GameManager::OnGameLoaded().Add([&] { ++loaded; });
    Manager().LoadLevel(0, false);
    GameManager::OnGameLoaded().Remove(sub);

    EXPECT_EQ(loaded, 1);
    // The reference is used again after the unload, when LoadedLevel is null: the record remains
    // and only its GO links are cleared.
    Level& level = *GameManager::LoadedLevel();
    ASSERT_NE(GameManager::Character(), nullptr);
    EXPECT_TRUE(Hero().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Hero().Point(), 10);
    EXPECT_TRUE(Hero().Dragable());
    EXPECT_EQ(Hero().transform().parent(), &ControllerOf(level.Towers[0].Floors[0])->transform());
    EXPECT_FALSE(GameManager::GameWin().has_value());
    EXPECT_TRUE(Manager().GameStartTime().has_value());

    Manager().UnloadLevel(false);
    EXPECT_EQ(level.GO, nullptr);
    EXPECT_EQ(level.Towers[1].Floors[0].Objs[0].GO, nullptr);
    EXPECT_EQ(GameManager::Character(), nullptr);
    EXPECT_FALSE(Manager().GameStartTime().has_value());
    // Checks each prefab id the level used, because an object left spawned would stay in the scene
    // beside the next level.
    for (const char* id : {"hero", "level", "tower", "normal_floor", "base_floor", "enemy"})
        EXPECT_EQ(engine().pool().SpawnedCount(id), 0) << id;
    EXPECT_TRUE(camera.Called("ResetTransform"));
}

// The order of the cases matters. An unlock is kept by the data service, so the locked case for
// the same level has to run before the unlocked one.
TEST_F(GameManagerTest, UnlockDialogOpensOnlyForAPricedLevelNotYetUnlocked) {
    struct Case {
        int level;
        bool unlockedBefore;
        bool dialog;
    } cases[] = {{kGoldLockedLevel, false, true},
                 {kGoldLockedLevel, true, false},
                 {kFreePricedLevel, false, false},
                 {0, false, false}};
    for (const Case& c : cases) {
        if (c.unlockedBefore) {
            Data().AddGold(50);
            Data().UnlockLevel(c.level, {});
        }
        screens.calls.clear();
        Manager().LoadLevel(c.level, false);
        EXPECT_EQ(screens.Called("ShowUnlockLevel"), c.dialog) << c.level;
        // The HUD and the dialog exclude each other: while a dialog is open, the HUD waits for the
        // decision. The hero is visible in either case.
        EXPECT_EQ(screens.Called("ShowInGameHUD"), !c.dialog) << c.level;
        EXPECT_TRUE(Hero().gameObject().activeSelf());
    }
}

TEST_F(GameManagerTest, PayingUnlocksOnlyWhenAffordable) {
    Manager().LoadLevel(kGoldLockedLevel, false);
    EXPECT_EQ(screens.cost.Type, GameCurrencyType::Gold);
    EXPECT_EQ(screens.cost.Amount, 50);

    screens.calls.clear();
    // The stored callback is used twice. A refused payment must leave it usable, since the player
    // may try again after earning gold.
    screens.onUnlockLevelDecide(true);  // no gold: the dialog stays
    EXPECT_TRUE(screens.calls.empty());

    // With 60 gold and a price of 50, 10 remain, which shows that the price is taken once.
    Data().AddGold(60);
    screens.onUnlockLevelDecide(true);
    EXPECT_THAT(screens.calls, ElementsAre("HideUnlockLevel", "ShowInGameHUD"));
    EXPECT_EQ(Data().PlayerGold(), 10);
    EXPECT_TRUE(Data().IsLevelUnlocked(kGoldLockedLevel));
}

TEST_F(GameManagerTest, SkippingALockedLevelMovesThePlayerOnWithoutRewards) {
    // Puts the player on the locked level first, so that skipping it moves the saved number from 2
    // to 3.
    Data().ReachLevel(kGoldLockedLevel);
    Manager().LoadLevel(kGoldLockedLevel, false);
    screens.calls.clear();
    screens.onUnlockLevelDecide(false);
    EXPECT_THAT(screens.calls, ElementsAre("HideUnlockLevel", "StartGame"));
    EXPECT_EQ(Data().GetLevel(), kGoldLockedLevel + 1);
    EXPECT_EQ(Data().PlayerGold(), 0);
    EXPECT_EQ(Data().PlayerDiamond(), 0);
    // A skipped level was never played, so no mission end may reach tracking.
    EXPECT_TRUE(ends.empty());
}

// Thirty loads collect the pairs on offer. A pair of equal weapons proves that the second draw
// doesn't exclude the first, and a mixed pair that it doesn't copy it.
TEST_F(GameManagerTest, StartWeaponOffersTwoIndependentDrawsAndAppliesThePickedOne) {
    std::set<std::pair<std::string, std::string>> offers;
    for (int i = 0; i < 30; ++i) {
        Manager().LoadLevel(kWeaponLevel, false);
        offers.insert({screens.weapon1.icon.name, screens.weapon2.icon.name});
    }
    EXPECT_TRUE(offers.count({"axe_icon", "axe_icon"}) || offers.count({"spear_icon", "spear_icon"}));
    EXPECT_TRUE(offers.count({"axe_icon", "spear_icon"}) || offers.count({"spear_icon", "axe_icon"}));
    EXPECT_EQ(screens.weapon1.point.Math, GamePointMath::Add);
    EXPECT_EQ(screens.weapon2.point.Math, GamePointMath::Mul);

    // The draw is random, so the expected type and attacks follow from the icon of the last offer.
    // Choice 1 is the second weapon, whose point rule is multiplication.
    const bool secondIsAxe = screens.weapon2.icon.name == "axe_icon";
    screens.calls.clear();
    screens.onWeaponSelect(1);
    EXPECT_FLOAT_EQ(Hero().Point(), 30);  // 10 × 3
    EXPECT_EQ(Hero().CurrentWeaponType(), secondIsAxe ? 2 : 0);
    EXPECT_EQ(Hero().maxAttack, secondIsAxe ? 5 : 2);
    EXPECT_THAT(screens.calls, ElementsAre("HideStartWeapon", "ShowInGameHUD"));

    // A new load has to start from the level's own 10 points, not from the 30 left by the weapon
    // picked before.
    Manager().LoadLevel(kWeaponLevel, false);
    screens.calls.clear();
    screens.onWeaponSelect(-1);  // declined
    EXPECT_FLOAT_EQ(Hero().Point(), 10);
    EXPECT_THAT(screens.calls, ElementsAre("HideStartWeapon", "ShowInGameHUD"));
}

// One tower centres the camera, two towers without a boss start at once, and three towers or a
// boss begin with a preview. The boss level has only two towers, so there the boss alone causes
// it.
TEST_F(GameManagerTest, LevelsWithMoreThanTwoTowersOrABossArePreviewed) {
    struct Case {
        int level;
        bool preview;
        bool oneTower;
    } cases[] = {{kOneTowerLevel, false, true},
                 {0, false, false},
                 {kThreeTowerLevel, true, false},
                 {kBossLevel, true, false}};
    for (const Case& c : cases) {
        screens.calls.clear();
        camera.calls.clear();
        Manager().LoadLevel(c.level, false);
        EXPECT_EQ(camera.Called("CameraTranslateWhenStartGame"), c.preview) << c.level;
        EXPECT_EQ(screens.Called("ShowInGameHUD"), !c.preview) << c.level;  // else the camera shows it
        EXPECT_EQ(camera.Called("InitWhenHasOneTowerPosition"), c.oneTower) << c.level;
        if (c.preview) {
            TowerController& last = *ControllerOf(GameManager::LoadedLevel()->Towers.back());
            // The preview starts at the last tower, at the marker meant for a boss if there is one
            // and at the plain start marker otherwise.
            ps::Transform* marker =
                c.level == kBossLevel ? last.cameraHasBossPosition : last.cameraPointStart;
            EXPECT_EQ(camera.position, marker->position()) << c.level;
        }
    }
}

// Here the real camera has to replace the recording one, because the latter never ends a move and
// the HUD would stay hidden. The hero can't be dragged until the preview is over.
TEST_F(GameManagerTest, PreviewWithTheBattleCameraEndsWithTheHudAndAFreeHero) {
    CameraController* real = nullptr;
    scene().CreateObject("Camera", nullptr, [&](ps::GameObject& o) {
        o.transform().SetPosition({3, 4, -10});
        real = &o.AddComponent<CameraController>();
    });
    Step();
    Manager().LoadLevel(kThreeTowerLevel, false);
    EXPECT_FALSE(Hero().Dragable());
    EXPECT_FALSE(screens.Called("ShowInGameHUD"));
    // The two checks place the end of the preview between 6.5 and 7 seconds. Changing the camera
    // timing means changing these numbers.
    runner.RunFor(6.5f);
    EXPECT_FALSE(screens.Called("ShowInGameHUD"));
    runner.RunFor(0.5f);
    EXPECT_TRUE(screens.Called("ShowInGameHUD"));
    EXPECT_TRUE(Hero().Dragable());
    // The camera must come back to where it stood before the preview, at x = 3.
    EXPECT_FLOAT_EQ(real->transform().position().x, 3);
}

TEST_F(GameManagerTest, ClearedTowerPansToTheNextTowerThenToTheBoss) {
    Manager().LoadLevel(kThreeTowerLevel, false);
    // An interaction that ends without clearing the current tower must not move the camera.
    Manager().OnCharacterInteractionCompleted(Hero());  // tower 1 still stands
    EXPECT_FALSE(camera.Called("CameraTranslateNextTower"));

    dynamic_cast<TestObj&>(*GameManager::LoadedLevel()->Towers[1].Floors[0].Objs[0].GO).Finish();
    Manager().OnCharacterInteractionCompleted(Hero());
    EXPECT_TRUE(camera.Called("CameraTranslateNextTower"));
    EXPECT_EQ(Controller().CurrentTowerIndex(), 2);
    EXPECT_EQ(camera.position,
              ControllerOf(GameManager::LoadedLevel()->Towers[2])->cameraPointNext->position());

    Manager().LoadLevel(kBossLevel, false);
    screens.calls.clear();
    // With the towers cleared and the boss standing, the level is neither won nor lost. The HUD is
    // hidden for the move to the boss.
    FinishTowers(1);  // the boss remains
    Manager().OnCharacterInteractionCompleted(Hero());
    TowerController& last = *ControllerOf(GameManager::LoadedLevel()->Towers.back());
    EXPECT_TRUE(camera.Called("CameraTranslateToBossPosition"));
    EXPECT_EQ(camera.position, last.cameraHasFightWithBossPosition->position());
    EXPECT_EQ(camera.bossParent, &last.transform());
    EXPECT_THAT(screens.calls, ElementsAre("HideInGameHUD"));
    EXPECT_FALSE(GameManager::GameWin().has_value());

    // Finishing the towers a second time changes nothing, so the boss is what turns the result
    // into a win, which is known right after the call.
    FinishTowers(1, true);
    Manager().OnCharacterInteractionCompleted(Hero());
    EXPECT_EQ(GameManager::GameWin(), true);
}

TEST(GameManagerOverride, StoredCharacterIdReplacesTheEditorValue) {
    ps::HeadlessRunner runner{1};
    ps::MemoryPreferences prefs;
    prefs.SetString(GameManager::CharacterIdKey, "other_hero");
    runner.scene().CreateObject("GameManager", nullptr, [&](ps::GameObject& o) {
        auto& gm = o.AddComponent<GameManager>();
        gm.preferences = &prefs;
    });
    EXPECT_EQ(GameManager::CharacterId(), "other_hero");
}

}  // namespace
