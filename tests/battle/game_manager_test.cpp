// The level session: level choice, unlock and start-weapon steps, camera preview, loss and win
// routines, reward payment and the screen that follows.
#include "battle/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "analytics/tracking_manager.h"
#include "audio/audio_manager.h"
#include "audio/sound_library.h"
#include "battle/camera_controller.h"
#include "battle/character.h"
#include "battle/drag_character_controller.h"
#include "battle/floor_controller.h"
#include "battle/game_manager_camera.h"
#include "battle/game_manager_weapons.h"
#include "battle/hero_session.h"
#include "battle/hero_templates.h"
#include "battle/interact_obj_controller.h"
#include "battle/interactable_templates.h"
#include "battle/level_controller.h"
#include "battle/screen_flow_interface.h"
#include "battle/template_catalog.h"
#include "battle/tower_controller.h"
#include "battle/weapon_obj_controller.h"
#include "data/economy_ads.h"
#include "data/game_data_manager.h"
#include "foundation/singleton_registry.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/base/data_dir.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/services/device.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"
#include "support/harness.h"

namespace {

using Data::Config::GameCurrencyType;
using Data::Config::GameMoney;
using ::testing::ElementsAre;

/// An object whose encounter a test ends by hand.
class TestObj : public InteractObjController {
  public:
    void Finish() { interacted = true; }
};

ps::Prefab ObjPrefab(const std::string& id) {
    return {id, [id](ps::GameObject& root) { root.AddComponent<TestObj>().SetId(id); }};
}

ps::Prefab WeaponPrefab(const std::string& id, int32_t type, int32_t attacks) {
    return {id, [=](ps::GameObject& root) {
                auto& weapon = root.AddComponent<WeaponObjController>();
                weapon.SetId(id);
                weapon.icon.name = id + "_icon";
                weapon.weaponType = type;
                weapon.weaponId = id;
                weapon.maxAttack = attacks;
            }};
}

ps::Prefab HeroPrefab() {
    return {"hero", [](ps::GameObject& root) { root.AddComponent<Character>().SetId("hero"); }};
}

InteractObj Enemy(float point = 5) {
    InteractObj o;
    o.PrefabId = "enemy";
    o.Type = InteractObjType::Enemy;
    o.GamePoint = {GamePointMath::Add, point};
    return o;
}

Floor FloorOf(std::string id, std::vector<InteractObj> objs = {}) {
    Floor f;
    f.PrefabId = std::move(id);
    f.Objs = std::move(objs);
    return f;
}

Tower TowerOf(std::vector<Floor> floors) {
    Tower t;
    t.PrefabId = "tower";
    t.Floors = std::move(floors);
    return t;
}

/// The hero's tower and `enemyTowers` towers of one enemy floor each (one tower: the enemy floor
/// sits on the hero's own tower).
Level MakeLevel(int enemyTowers = 1, bool boss = false) {
    Level level;
    level.Target = LevelTarget::Enemy;
    level.PrefabId = "level";
    level.StartPoint = 10;
    level.HasStartWeapon = false;
    level.Rewards = {{GameCurrencyType::Gold, 100}, {GameCurrencyType::Diamond, 2}};
    if (enemyTowers == 0) {
        level.Towers.push_back(TowerOf({FloorOf("base_floor"), FloorOf("normal_floor", {Enemy()})}));
    } else {
        level.Towers.push_back(TowerOf({FloorOf("base_floor")}));
        for (int i = 0; i < enemyTowers; ++i)
            level.Towers.push_back(TowerOf({FloorOf("normal_floor", {Enemy()})}));
    }
    if (boss) {
        level.boss.hasBoss = true;
        level.boss.bossObj = Enemy(50);
        level.boss.bossObj.Type = InteractObjType::Boss;
    }
    return level;
}

// Catalog indices of the fixture's special levels; every other index is MakeLevel().
constexpr int kWeaponLevel = 1;
constexpr int kGoldLockedLevel = 2;
constexpr int kThreeTowerLevel = 3;
constexpr int kBossLevel = 4;
constexpr int kOneTowerLevel = 5;
constexpr int kFreePricedLevel = 6;
constexpr int kCatalogSize = 32;

class FakeScreens : public IScreenFlow {
  public:
    void Register() { RegisterAsCurrent(); }

    void ShowUnlockLevel(const GameMoney& c, std::function<void(bool)> decide) override {
        calls.push_back("ShowUnlockLevel");
        cost = c;
        onUnlockLevelDecide = std::move(decide);
    }
    void HideUnlockLevel() override { calls.push_back("HideUnlockLevel"); }
    void ShowStartWeapon(const StartWeaponChoice& w1, const StartWeaponChoice& w2,
                         std::function<void(int)> select) override {
        calls.push_back("ShowStartWeapon");
        weapon1 = w1;
        weapon2 = w2;
        onWeaponSelect = std::move(select);
    }
    void HideStartWeapon() override { calls.push_back("HideStartWeapon"); }
    void ShowInGameHUD() override { calls.push_back("ShowInGameHUD"); }
    void HideInGameHUD() override { calls.push_back("HideInGameHUD"); }
    void ShowVictoryScreen(std::function<void(bool)> callback) override {
        calls.push_back("ShowVictoryScreen");
        onReward = std::move(callback);
    }
    void ShowLoseScreen(bool isChallenge, int challengeLevel) override {
        calls.push_back("ShowLoseScreen " + std::to_string(isChallenge) + " " +
                        std::to_string(challengeLevel));
    }
    void StartGame() override { calls.push_back("StartGame"); }
    void BackToStart(bool withInterstitial) override {
        calls.push_back("BackToStart " + std::to_string(withInterstitial));
    }
    void ShowCastleMap() override { calls.push_back("ShowCastleMap"); }
    void StopVictoryWheel(std::function<void(int)> onWheelStop) override {
        calls.push_back("StopVictoryWheel");
        onWheelStop(wheelMultiplier);
    }

    bool Called(const std::string& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }

    std::vector<std::string> calls;
    GameMoney cost;
    std::function<void(bool)> onUnlockLevelDecide;
    StartWeaponChoice weapon1, weapon2;
    std::function<void(int)> onWeaponSelect;
    std::function<void(bool)> onReward;
    int wheelMultiplier = 3;
};

class FakeCamera : public SessionCamera {
  public:
    void Register() { RegisterAsCurrent(); }

    void ResetTransform() override { calls.push_back("ResetTransform"); }
    void InitWhenHasOneTowerPosition() override { calls.push_back("InitWhenHasOneTowerPosition"); }
    void CameraTranslateWhenStartGame(ps::Vector3 p) override {
        calls.push_back("CameraTranslateWhenStartGame");
        position = p;
    }
    void CameraTranslateNextTower(ps::Vector3 p) override {
        calls.push_back("CameraTranslateNextTower");
        position = p;
    }
    void CameraTranslateToBossPosition(ps::Vector3 p, ps::Transform& parent, Character&) override {
        calls.push_back("CameraTranslateToBossPosition");
        position = p;
        bossParent = &parent;
    }
    void CameraFollowBossFly(float, float, std::function<void()>) override {}
    ps::Transform* ExplosionFloor() const override { return nullptr; }
    void ClearExplosionFloor() override {}

    bool Called(const std::string& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }

    std::vector<std::string> calls;
    ps::Vector3 position{};
    ps::Transform* bossParent = nullptr;
};

class FakeAds : public EconomyAds {
  public:
    void Register() { RegisterAsCurrent(); }
    ~FakeAds() override { UnregisterAsCurrent(); }

    void ShowInterstitialAds(const std::string& placement, std::function<void()> done, bool,
                             const std::string& type) override {
        requests.push_back("I " + placement + " " + type);
        done();
    }
    void ShowRewardedAds(const std::string& placement, std::function<void()> done,
                         std::function<void()> error, const std::string&, bool checkForNoAdsLevel) override {
        requests.push_back("R " + placement + (checkForNoAdsLevel ? " check" : ""));
        if (rewardedReady)
            done();
        else
            error();
    }
    void LogBuyShopItem(const std::string&) override {}
    void LogEquipShopItem(const std::string&) override {}

    std::vector<std::string> requests;
    bool rewardedReady = true;
};

struct MissionEnd {
    std::string mode;
    bool won;
    int mission;
    int seconds;
    bool operator==(const MissionEnd&) const = default;
};

class GameManagerTest : public ps::test::HarnessTest {
  protected:
    void SetUp() override {
        foundation::ResetSingletons();
        screens.Register();
        camera.Register();
        ads.Register();
        GameDataAssets assets;
        BattlePrefabs prefabs = LoadBattlePrefabs(ps::ResolveAssetsDir());
        assets.floorPrefabs = std::move(prefabs.floors);
        assets.towerPrefabs = std::move(prefabs.towers);
        assets.levelPrefabs = std::move(prefabs.levels);
        assets.interactObjPrefabs = {ObjPrefab("enemy"), WeaponPrefab("axe", 2, 5),
                                     WeaponPrefab("spear", 0, 2)};
        assets.isWeaponPickup = [](const ps::Prefab& p) { return p.id == "axe" || p.id == "spear"; };
        assets.characterPrefabs = {HeroPrefab()};
        assets.explosionTowersPrefab = ps::Prefab{"explosion_towers", {}};
        for (int i = 0; i < kCatalogSize; ++i) assets.gameData.Levels.push_back(MakeLevel());
        auto& levels = assets.gameData.Levels;
        levels[kWeaponLevel].HasStartWeapon = true;
        levels[kWeaponLevel].StartWeapon1Point = {GamePointMath::Add, 5};
        levels[kWeaponLevel].StartWeapon2Point = {GamePointMath::Mul, 3};
        levels[kGoldLockedLevel].UnlockCost = {GameCurrencyType::Gold, 50};
        levels[kThreeTowerLevel] = MakeLevel(2);
        levels[kBossLevel] = MakeLevel(1, true);
        levels[kOneTowerLevel] = MakeLevel(0);
        levels[kFreePricedLevel].UnlockCost = {GameCurrencyType::Free, 50};
        assets.challengeData.items.resize(2);
        assets.challengeData.items[0].level = kBossLevel;
        assets.challengeData.items[1].level = kThreeTowerLevel;

        scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
            o.AddComponent<GameDataManager>().Configure(std::move(assets), &prefs);
        });
        ps::SetAudioBackend(&audio);
        scene().CreateObject("Audio", nullptr, [&](ps::GameObject& o) {
            auto& library = o.AddComponent<SoundLibrary>();
            for (const char* name : {"Lose", "Die", "Win"})
                library.soundGroups.push_back(
                    {name, {ps::AudioClip::FromFloat(name, std::vector<float>(100, 0.2f), 1000)}});
            o.AddComponent<AudioManager>();
        });
        scene().CreateObject("TrackingManager", nullptr, [&](ps::GameObject& o) {
            o.AddComponent<TrackingManager>().SetPreferences(prefs);
        });
        scene().CreateObject("GameManager", nullptr, [&](ps::GameObject& o) {
            auto& gm = o.AddComponent<GameManager>();
            gm.characterId = "hero";
            gm.preferences = &prefs;
        });
        Step();
        missionEnds = scene().FindObjectOfType<TrackingManager>()->LogMissionEnd.Add(
            [this](const std::string& mode, bool won, int mission, int seconds) {
                ends.push_back({mode, won, mission, seconds});
            });
    }
    void TearDown() override {
        foundation::ResetSingletons();
        ps::SetAudioBackend(nullptr);
    }

    GameManager& Manager() { return *GameManager::Instance(); }
    GameDataManager& Data() { return *GameDataManager::Instance(); }
    Character& Hero() { return *GameManager::Character(); }
    LevelController& Controller() { return *ControllerOf(*GameManager::LoadedLevel()); }

    /// Ends every encounter of the towers from `fromTower` on (and the boss with `boss`).
    void FinishTowers(int fromTower, bool boss = false) {
        Level& level = *GameManager::LoadedLevel();
        for (size_t t = static_cast<size_t>(fromTower); t < level.Towers.size(); ++t)
            for (Floor& floor : level.Towers[t].Floors)
                for (InteractObj& obj : floor.Objs) dynamic_cast<TestObj&>(*obj.GO).Finish();
        if (boss) dynamic_cast<TestObj&>(*level.boss.bossObj.GO).Finish();
    }
    void Win() {
        FinishTowers(1);
        Manager().OnCharacterInteractionCompleted(Hero());
    }
    void Lose() {
        Hero().SetPoint(0);
        Manager().OnCharacterInteractionCompleted(Hero());
    }
    /// Past the end pause and the unload frame.
    void RunPastEnd() { runner.RunFor(GameManager::kEndPauseSeconds + 0.2f); }

    /// Names and volumes of the sound effects played so far.
    std::vector<std::pair<std::string, float>> Sounds() const {
        std::vector<std::pair<std::string, float>> played;
        for (const auto& e : audio.Entries(ps::SilentBackend::Action::Play))
            played.push_back({e.clip->Name(), e.volume});
        return played;
    }

    ps::SilentBackend audio{16};
    ps::MemoryPreferences prefs;
    ps::TweenManager tweens{engine()};
    FakeScreens screens;
    FakeCamera camera;
    FakeAds ads;
    std::vector<MissionEnd> ends;
    ps::Subscription missionEnds;
};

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

TEST_F(GameManagerTest, CatalogIndexStaysValidForAnyCatalogSize) {
    struct Case {
        int32_t level, count, from, to;  // result within [from, to]
    } cases[] = {
        {3, 32, 3, 3},    {31, 32, 31, 31}, {32, 32, 29, 30}, {100, 32, 29, 30}, {31, 31, 29, 29},
        {30, 30, 28, 28}, {5, 3, 1, 1},     {2, 2, 0, 0},     {1, 1, 0, 0},      {0, 0, -1, -1},
    };
    ps::Random random(7);
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) {
            const int32_t index = GameManager::CatalogIndexFor(c.level, c.count, random);
            EXPECT_GE(index, c.from) << c.level << " of " << c.count;
            EXPECT_LE(index, c.to) << c.level << " of " << c.count;
        }
}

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

TEST_F(GameManagerTest, NumbersThatNameNoLevelAreRefusedAndLoadNothing) {
    ps::log::Capture log;
    Manager().LoadLevel(-1, false);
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
    for (const char* id : {"hero", "level", "tower", "normal_floor", "base_floor", "enemy"})
        EXPECT_EQ(engine().pool().SpawnedCount(id), 0) << id;
    EXPECT_TRUE(camera.Called("ResetTransform"));
}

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
        EXPECT_EQ(screens.Called("ShowInGameHUD"), !c.dialog) << c.level;
        EXPECT_TRUE(Hero().gameObject().activeSelf());
    }
}

TEST_F(GameManagerTest, PayingUnlocksOnlyWhenAffordable) {
    Manager().LoadLevel(kGoldLockedLevel, false);
    EXPECT_EQ(screens.cost.Type, GameCurrencyType::Gold);
    EXPECT_EQ(screens.cost.Amount, 50);

    screens.calls.clear();
    screens.onUnlockLevelDecide(true);  // no gold: the dialog stays
    EXPECT_TRUE(screens.calls.empty());

    Data().AddGold(60);
    screens.onUnlockLevelDecide(true);
    EXPECT_THAT(screens.calls, ElementsAre("HideUnlockLevel", "ShowInGameHUD"));
    EXPECT_EQ(Data().PlayerGold(), 10);
    EXPECT_TRUE(Data().IsLevelUnlocked(kGoldLockedLevel));
}

TEST_F(GameManagerTest, SkippingALockedLevelMovesThePlayerOnWithoutRewards) {
    Data().ReachLevel(kGoldLockedLevel);
    Manager().LoadLevel(kGoldLockedLevel, false);
    screens.calls.clear();
    screens.onUnlockLevelDecide(false);
    EXPECT_THAT(screens.calls, ElementsAre("HideUnlockLevel", "StartGame"));
    EXPECT_EQ(Data().GetLevel(), kGoldLockedLevel + 1);
    EXPECT_EQ(Data().PlayerGold(), 0);
    EXPECT_EQ(Data().PlayerDiamond(), 0);
    EXPECT_TRUE(ends.empty());
}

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

    const bool secondIsAxe = screens.weapon2.icon.name == "axe_icon";
    screens.calls.clear();
    screens.onWeaponSelect(1);
    EXPECT_FLOAT_EQ(Hero().Point(), 30);  // 10 × 3
    EXPECT_EQ(Hero().CurrentWeaponType(), secondIsAxe ? 2 : 0);
    EXPECT_EQ(Hero().maxAttack, secondIsAxe ? 5 : 2);
    EXPECT_THAT(screens.calls, ElementsAre("HideStartWeapon", "ShowInGameHUD"));

    Manager().LoadLevel(kWeaponLevel, false);
    screens.calls.clear();
    screens.onWeaponSelect(-1);  // declined
    EXPECT_FLOAT_EQ(Hero().Point(), 10);
    EXPECT_THAT(screens.calls, ElementsAre("HideStartWeapon", "ShowInGameHUD"));
}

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
            ps::Transform* marker =
                c.level == kBossLevel ? last.cameraHasBossPosition : last.cameraPointStart;
            EXPECT_EQ(camera.position, marker->position()) << c.level;
        }
    }
}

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
    runner.RunFor(6.5f);
    EXPECT_FALSE(screens.Called("ShowInGameHUD"));
    runner.RunFor(0.5f);
    EXPECT_TRUE(screens.Called("ShowInGameHUD"));
    EXPECT_TRUE(Hero().Dragable());
    EXPECT_FLOAT_EQ(real->transform().position().x, 3);
}

TEST_F(GameManagerTest, ClearedTowerPansToTheNextTowerThenToTheBoss) {
    Manager().LoadLevel(kThreeTowerLevel, false);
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
    FinishTowers(1);  // the boss remains
    Manager().OnCharacterInteractionCompleted(Hero());
    TowerController& last = *ControllerOf(GameManager::LoadedLevel()->Towers.back());
    EXPECT_TRUE(camera.Called("CameraTranslateToBossPosition"));
    EXPECT_EQ(camera.position, last.cameraHasFightWithBossPosition->position());
    EXPECT_EQ(camera.bossParent, &last.transform());
    EXPECT_THAT(screens.calls, ElementsAre("HideInGameHUD"));
    EXPECT_FALSE(GameManager::GameWin().has_value());

    FinishTowers(1, true);
    Manager().OnCharacterInteractionCompleted(Hero());
    EXPECT_EQ(GameManager::GameWin(), true);
}

TEST_F(GameManagerTest, LossReportsUnloadsAfterThePauseAndShowsTheLoseScreen) {
    for (const bool challenge : {false, true}) {
        Data().ReachLevel(3);
        ends.clear();
        screens.calls.clear();
        Manager().LoadLevel(challenge ? 1 : 7, challenge);
        screens.calls.clear();
        std::vector<bool> raised;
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
        EXPECT_THAT(ends,
                    ElementsAre(MissionEnd{challenge ? "Challenge" : "Main", false, challenge ? 1 : 7, 0}));
        runner.RunFor(1.5f);
        EXPECT_NE(GameManager::LoadedLevel(), nullptr);
        RunPastEnd();
        EXPECT_EQ(GameManager::LoadedLevel(), nullptr);
        EXPECT_THAT(screens.calls,
                    ElementsAre("HideInGameHUD", challenge ? "ShowLoseScreen 1 1" : "ShowLoseScreen 0 -1"));
        EXPECT_EQ(GameManager::IsChallenge(), challenge);  // until the next load or the lobby
        EXPECT_EQ(Data().GetLevel(), 3);
        EXPECT_EQ(Data().PlayerGold(), 0);
    }
}

TEST_F(GameManagerTest, MissionDurationRoundsHalvesToEven) {
    EXPECT_EQ(GameManager::MissionSeconds(std::nullopt, 9), 0);
    struct Case {
        float start, now;
        int seconds;
    } cases[] = {{1, 3.5f, 2}, {1, 4.5f, 4}, {0, 0.5f, 0}, {2, 3.6f, 2}, {0, 1.5f, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::MissionSeconds(c.start, c.now), c.seconds) << c.now - c.start;

    for (const auto& [played, reported] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}}) {
        ends.clear();
        time().realtimeSinceStartup = 10;  // whole start: the sums below stay exact in float
        Manager().LoadLevel(0, false);
        time().realtimeSinceStartup += played;
        Lose();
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
    EXPECT_EQ(GameManager::OnGameRewardSelected(), nullptr);
    runner.RunFor(1.9f);
    EXPECT_EQ(Data().PlayerGold(), 0);
    RunPastEnd();
    EXPECT_EQ(Data().PlayerGold(), 100);
    EXPECT_EQ(Data().PlayerDiamond(), 2);
    EXPECT_EQ(Data().GetLevel(), 8);
    EXPECT_EQ(GameManager::LoadedLevel(), nullptr);
    EXPECT_NE(GameManager::OnGameRewardSelected(), nullptr);
    EXPECT_THAT(screens.calls, ::testing::Contains("ShowVictoryScreen"));
}

TEST_F(GameManagerTest, RewardChoicePaysMultiplierTimesInAllAndSettlesOnce) {
    struct Case {
        bool multiply;
        int gold, diamonds;
        std::string ad;
    } cases[] = {{true, 300, 6, "R WinMultiply check"}, {false, 100, 2, "I WinNextLevel Continue"}};
    int32_t goldBefore = 0, diamondsBefore = 0;
    for (const Case& c : cases) {
        Data().ReachLevel(7);
        ads.requests.clear();
        Manager().LoadLevel(7, false);
        Win();
        RunPastEnd();
        ASSERT_TRUE(screens.onReward);
        int selected = 0;
        GameManager::OnGameRewardSelected()->Add([&] { ++selected; });
        screens.calls.clear();
        screens.onReward(c.multiply);
        screens.onReward(c.multiply);  // the victory screen keeps its callback: later taps change nothing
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
    ads.rewardedReady = false;
    screens.onReward(true);
    EXPECT_EQ(Data().PlayerGold(), 100);
    EXPECT_FALSE(screens.Called("StopVictoryWheel"));
    EXPECT_NE(GameManager::OnGameRewardSelected(), nullptr);

    ads.rewardedReady = true;
    screens.wheelMultiplier = 5;
    screens.onReward(true);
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
    EXPECT_EQ(Data().PlayerGold(), 300);
}

TEST_F(GameManagerTest, NoAdsRuleCoversTheFirstTwoLevelsAndTheirVictoryScreens) {
    struct Case {
        int playerLevel, played;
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
        Data().ReachLevel(4);
        Manager().LoadLevel(7, false);
        Win();
        RunPastEnd();
        ASSERT_EQ(Data().GetLevel(), 5);
        screens.calls.clear();
        screens.onReward(multiply);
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
        EXPECT_TRUE(GameManager::IsChallenge());
        screens.calls.clear();
        screens.onReward(multiply);
        EXPECT_TRUE(screens.Called("BackToStart 0")) << multiply;
        EXPECT_FALSE(GameManager::IsChallenge());
        EXPECT_EQ(ads.requests, std::vector<std::string>{multiply ? "R ChallengeWinMultiply check"
                                                                  : "I ChallengeWinNextLevel Continue"});
    }
    EXPECT_EQ(Data().PlayerGold(), 300 + 100);
}

TEST_F(GameManagerTest, ANewLoadDuringTheEndPauseCancelsTheOldEnd) {
    Manager().LoadLevel(0, false);
    Lose();
    Manager().LoadLevel(7, false);
    RunPastEnd();
    EXPECT_NE(GameManager::LoadedLevel(), nullptr);
    EXPECT_FALSE(GameManager::GameWin().has_value());
    EXPECT_EQ(std::count_if(screens.calls.begin(), screens.calls.end(),
                            [](const std::string& s) { return s.starts_with("ShowLoseScreen"); }),
              0);
    Lose();
    Lose();  // an encounter after the end is ignored
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(GameManagerTest, HeroVibrationHonoursThePlayersSwitch) {
    auto& device =
        engine().container().BindSingle<ps::Device>([](const std::vector<std::string>&) { return true; });
    std::vector<int> felt;
    device.onVibrate.Add([&](int ms) { felt.push_back(ms); });
    ASSERT_NE(HeroSession::Get(), nullptr);
    HeroSession::Get()->Vibrate(100);
    Data().DisableVibration(true);
    HeroSession::Get()->Vibrate(150);
    EXPECT_THAT(felt, ElementsAre(100));
}

/// The authored hero with its drag handler, the authored objects, the battle camera and physics: a
/// level played by the pointer from the first drag to its end.
class GameManagerPlayTest : public ps::test::HarnessTest {
  protected:
    void SetUp() override {
        foundation::ResetSingletons();
        screens.Register();
        const auto assetsDir = ps::ResolveAssetsDir();
        GameDataAssets assets;
        BattlePrefabs battle = LoadBattlePrefabs(assetsDir);
        assets.floorPrefabs = std::move(battle.floors);
        assets.towerPrefabs = std::move(battle.towers);
        assets.levelPrefabs = std::move(battle.levels);
        assets.interactObjPrefabs = LoadInteractablePrefabs(assetsDir).prefabs;
        assets.characterPrefabs =
            LoadHeroPrefabs(assetsDir, [](ps::GameObject& root) { AddDragHandler(root); });
        for (const float enemy : {4.0f, 50.0f}) {  // a level to win, then one to lose
            Level level = MakeLevel();
            level.Towers[1].Floors[0].Objs[0] = Enemy(enemy);
            level.Towers[1].Floors[0].Objs[0].PrefabId = "enemy_melee";
            level.Towers[1].Floors[0].Objs[0].GamePoint.Math = GamePointMath::Sub;
            assets.gameData.Levels.push_back(std::move(level));
        }
        scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
            o.AddComponent<GameDataManager>().Configure(std::move(assets), &prefs);
        });
        ps::GameObject& cam = scene().CreateObject("Main Camera");
        camera = &cam.AddComponent<ps::Camera>();
        camera->SetOrthographicSize(14);
        cam.transform().SetPosition({9, 7, -10});
        cam.AddComponent<CameraController>();
        scene().CreateObject("GameManager", nullptr,
                             [&](ps::GameObject& o) { o.AddComponent<GameManager>().preferences = &prefs; });
        Step();
    }
    void TearDown() override { foundation::ResetSingletons(); }

    ps::Vector2 Screen(ps::Vector3 world) const {
        const ps::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// Drags the hero onto the first floor of the enemy tower.
    void DragOntoEnemyFloor() {
        Character& hero = *GameManager::Character();
        const ps::Vector2 from = Screen(hero.transform().position() + ps::Vector3{0, 0.8f, 0});
        const ps::Vector2 to =
            Screen(ControllerOf(GameManager::LoadedLevel()->Towers[1].Floors[0])->transform().position() +
                   ps::Vector3{0, 2.5f, 0});
        runner.Drag(from, to);
    }

    ps::TweenManager tweens{engine()};
    ps::PhysicsWorld physics{engine()};
    ps::MemoryPreferences prefs;
    FakeScreens screens;
    ps::Camera* camera = nullptr;
};

TEST_F(GameManagerPlayTest, AWeakEnemyIsBeatenAndTheNextLevelFollows) {
    GameManager::Instance()->LoadLevel(0, false);
    ASSERT_NE(GameManager::Character(), nullptr);
    DragOntoEnemyFloor();
    ASSERT_TRUE(runner.RunUntil([] { return GameManager::GameWin().has_value(); }, 20));
    EXPECT_EQ(GameManager::GameWin(), true);
    EXPECT_FLOAT_EQ(GameManager::Character()->Point(), 14);
    ASSERT_TRUE(runner.RunUntil([this] { return bool(screens.onReward); }, 5));
    EXPECT_EQ(GameDataManager::Instance()->GetLevel(), 1);
    EXPECT_EQ(GameDataManager::Instance()->PlayerGold(), 100);
    screens.onReward(false);
    EXPECT_TRUE(screens.Called("StartGame"));
}

TEST_F(GameManagerPlayTest, AStrongEnemyEndsThePlayOnTheLoseScreen) {
    GameManager::Instance()->LoadLevel(1, false);
    DragOntoEnemyFloor();
    ASSERT_TRUE(runner.RunUntil([] { return GameManager::GameWin().has_value(); }, 20));
    EXPECT_EQ(GameManager::GameWin(), false);
    ASSERT_TRUE(runner.RunUntil([this] { return screens.Called("ShowLoseScreen 0 -1"); }, 5));
    EXPECT_EQ(GameManager::LoadedLevel(), nullptr);
    EXPECT_EQ(GameDataManager::Instance()->GetLevel(), 0);
}

class StartWeaponTemplateTest : public ps::test::HarnessTest {};

TEST_F(StartWeaponTemplateTest, AuthoredWeaponPickupsGiveTheirSettingsAndGoBackToThePool) {
    InteractablePrefabs authored = LoadInteractablePrefabs(ps::ResolveAssetsDir());
    ASSERT_FALSE(authored.weaponIds.empty());
    for (const ps::Prefab& prefab : authored.prefabs) {
        const std::optional<StartWeaponTemplate> weapon = ReadStartWeaponTemplate(prefab);
        EXPECT_EQ(weapon.has_value(), authored.IsWeaponPickup(prefab)) << prefab.id;
        if (weapon) {
            EXPECT_FALSE(weapon->weaponId.empty()) << prefab.id;
            EXPECT_EQ(weapon->icon.name, weapon->weaponId) << prefab.id;
        }
        EXPECT_EQ(engine().pool().SpawnedCount(prefab.id), 0) << prefab.id;
    }
}

TEST(GameManagerOverride, StoredCharacterIdReplacesTheEditorValue) {
    foundation::ResetSingletons();
    ps::HeadlessRunner runner{1};
    ps::MemoryPreferences prefs;
    prefs.SetString(GameManager::CharacterIdKey, "other_hero");
    runner.scene().CreateObject("GameManager", nullptr, [&](ps::GameObject& o) {
        auto& gm = o.AddComponent<GameManager>();
        gm.preferences = &prefs;
    });
    EXPECT_EQ(GameManager::CharacterId(), "other_hero");
    foundation::ResetSingletons();
}

}  // namespace
