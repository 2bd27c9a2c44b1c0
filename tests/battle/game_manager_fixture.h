#pragma once
// The level session's test scene: the data service with the authored battle templates and small
// stand-in objects, weapons and hero, a catalog with one level of each kind the session treats
// differently, and recording stand-ins for the screens, the camera and the ad policy.
#include "battle/session/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analytics/tracking_manager.h"
#include "audio/audio_manager.h"
#include "audio/sound_library.h"
#include "battle/controllers/camera_controller.h"
#include "battle/controllers/character.h"
#include "battle/controllers/drag_character_controller.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/controllers/weapon_obj_controller.h"
#include "battle/session/game_manager_weapons.h"
#include "battle/session/hero_session.h"
#include "battle/session/screen_flow.h"
#include "battle/session/session_camera.h"
#include "battle/templates/battle_prefabs.h"
#include "battle/templates/hero_templates.h"
#include "battle/templates/interactable_templates.h"
#include "data/economy_ads.h"
#include "data/game_data_manager.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/base/random.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/services/device.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"
#include "support/harness.h"
#include "support/level_records.h"

using namespace ps;

namespace game_manager_test {

using Data::Config::GameCurrencyType;
using Data::Config::GameMoney;
using ::testing::ElementsAre;

/// An object whose encounter a test ends by hand.
class TestObj : public InteractObjController {
  public:
    // Only sets the flag. A test follows it with OnCharacterInteractionCompleted, which makes the
    // session look at the towers again. Repeated calls leave the same state, so towers may be
    // finished twice.
    void Finish() { interacted = true; }
};

// The build function runs after this helper has returned, so it captures its own copy of the id.
// It adds a TestObj, which is what FinishTowers casts to.
inline ps::Prefab ObjPrefab(const std::string& id) {
    return {id, [id](ps::GameObject& root) { root.AddComponent<TestObj>().SetId(id); }};
}

// Captures copies for the same reason as ObjPrefab. The icon name is derived from the id ("axe"
// gives "axe_icon"), so a test can tell from the icon on the start-weapon screen which pickup was
// drawn.
inline ps::Prefab WeaponPrefab(const std::string& id, int32_t type, int32_t attacks) {
    return {id, [=](ps::GameObject& root) {
                auto& weapon = root.AddComponent<WeaponObjController>();
                weapon.SetId(id);
                weapon.icon.name = id + "_icon";
                weapon.weaponType = type;
                weapon.weaponId = id;
                weapon.maxAttack = attacks;
            }};
}

inline ps::Prefab HeroPrefab() {
    return {"hero", [](ps::GameObject& root) { root.AddComponent<Character>().SetId("hero"); }};
}

// The prefab id has to match the ObjPrefab("enemy") that SetUp hands to the data service. Callers
// that need another kind change the returned record, as MakeLevel does for the boss.
inline InteractObj Enemy(float point = 5) {
    InteractObj o;
    o.PrefabId = "enemy";
    o.Type = InteractObjType::Enemy;
    o.GamePoint = {GamePointMath::Add, point};
    return o;
}

using ps::test::FloorOf;
using ps::test::TowerOf;

/// The hero's tower and `enemyTowers` towers of one enemy floor each (one tower: the enemy floor
/// sits on the hero's own tower).
inline Level MakeLevel(int enemyTowers = 1, bool boss = false) {
    Level level;
    level.Target = LevelTarget::Enemy;
    level.PrefabId = "level";
    // Expected points in the tests build on this 10: a start weapon that multiplies by 3 gives 30,
    // and beating an enemy worth 4 gives 14.
    level.StartPoint = 10;
    level.HasStartWeapon = false;
    level.Rewards = {{GameCurrencyType::Gold, 100}, {GameCurrencyType::Diamond, 2}};
    // The argument 0 gives one tower with two floors, 1 gives two towers and 2 gives three. The
    // hero's floor is Towers[0].Floors[0] in each shape, while the first enemy sits at
    // Towers[0].Floors[1] for 0 and at Towers[1].Floors[0] otherwise.
    if (enemyTowers == 0) {
        level.Towers.push_back(TowerOf({FloorOf("base_floor"), FloorOf("normal_floor", {Enemy()})}));
    } else {
        level.Towers.push_back(TowerOf({FloorOf("base_floor")}));
        for (int i = 0; i < enemyTowers; ++i)
            level.Towers.push_back(TowerOf({FloorOf("normal_floor", {Enemy()})}));
    }
    // The boss is stored beside the towers, not in them, so finishing all tower objects leaves it
    // standing. It keeps the "enemy" prefab, which makes it a TestObj that can be finished by
    // hand.
    if (boss) {
        level.boss.hasBoss = true;
        level.boss.bossObj = Enemy(50);
        level.boss.bossObj.Type = InteractObjType::Boss;
    }
    return level;
}

// Catalog indices of the fixture's distinct levels; every other index is MakeLevel().
inline constexpr int kWeaponLevel = 1;
inline constexpr int kGoldLockedLevel = 2;
inline constexpr int kThreeTowerLevel = 3;
inline constexpr int kBossLevel = 4;
inline constexpr int kOneTowerLevel = 5;
inline constexpr int kFreePricedLevel = 6;
// With 32 levels the last index is 31, so level numbers from 32 on are replays drawn from 29 to
// 30. The special levels at 1 to 6 stay clear of that range and are reached by their own number.
inline constexpr int kCatalogSize = 32;

class FakeScreens : public ScreenFlow {
  public:
    void Register() { asCurrent.Set(*this); }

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
    // The arguments become part of the entry: a normal level gives "ShowLoseScreen 0 -1".
    // BackToStart does the same with its flag, so both have to be looked up with their full text.
    void ShowLoseScreen(bool isChallenge, int challengeLevel) override {
        calls.push_back("ShowLoseScreen " + std::to_string(isChallenge) + " " +
                        std::to_string(challengeLevel));
    }
    void StartGame() override { calls.push_back("StartGame"); }
    void BackToStart(bool withInterstitial) override {
        calls.push_back("BackToStart " + std::to_string(withInterstitial));
    }
    void ShowCastleMap() override { calls.push_back("ShowCastleMap"); }
    // Unlike the dialogs, the wheel answers inside the call, so the session receives
    // wheelMultiplier before this method returns. A test that wants another result sets the field
    // beforehand.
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

  private:
    ps::CurrentInstance<ScreenFlow> asCurrent;
};

class FakeCamera : public SessionCamera {
  public:
    void Register(ps::Engine& engine) { bound.Set(engine.container(), *this); }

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
    // Keeps the parent's address so a test can compare it with the tower's transform. It belongs
    // to the scene and is meaningful only while that level is loaded.
    void CameraTranslateToBossPosition(ps::Vector3 p, ps::Transform& parent, Character&) override {
        calls.push_back("CameraTranslateToBossPosition");
        position = p;
        bossParent = &parent;
    }
    // The callback is dropped, so a boss flight started with this camera doesn't report its end.
    void CameraFollowBossFly(float, float, std::function<void()>) override {}
    ps::Transform* ExplosionFloor() const override { return nullptr; }
    void ClearExplosionFloor() override {}

    bool Called(const std::string& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }

    std::vector<std::string> calls;
    ps::Vector3 position{};
    ps::Transform* bossParent = nullptr;

  private:
    ps::ScopedBinding<SessionCamera> bound;
};

class FakeAds : public EconomyAds {
  public:
    void Register() { asCurrent.Set(*this); }

    void ShowInterstitialAds(const std::string& placement, std::function<void()> done, bool,
                             const std::string& type) override {
        requests.push_back("I " + placement + " " + type);
        done();
    }
    // Calls exactly one of the two callbacks, chosen by rewardedReady, before returning. The
    // suffix " check" appears in the entry only when the caller asked for the no-ads level check.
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

  private:
    ps::CurrentInstance<EconomyAds> asCurrent;
};

// One mission-end event as tracking reported it. The defaulted comparison lets a test compare
// whole records instead of single fields.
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
        screens.Register();
        camera.Register(engine());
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
        audio.AttachTo(engine());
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
    void TearDown() override {}

    // These accessors dereference without a check. Hero and Controller need a loaded level,
    // because the session has neither hero nor level before a load and after an unload.
    GameManager& Manager() { return *GameManager::Instance(); }
    GameDataManager& Data() { return *GameDataManager::Instance(); }
    Character& Hero() { return *GameManager::Character(); }
    LevelController& Controller() { return *ControllerOf(*GameManager::LoadedLevel()); }

    /// Ends every encounter of the towers from `fromTower` on (and the boss with `boss`).
    void FinishTowers(int fromTower, bool boss = false) {
        // The reference cast throws if an object isn't a TestObj, so a level holding weapon
        // pickups would fail here instead of being skipped. Each object needs a live GO, which
        // exists only while the level is loaded.
        Level& level = *GameManager::LoadedLevel();
        for (size_t t = static_cast<size_t>(fromTower); t < level.Towers.size(); ++t)
            for (Floor& floor : level.Towers[t].Floors)
                for (InteractObj& obj : floor.Objs) dynamic_cast<TestObj&>(*obj.GO).Finish();
        if (boss) dynamic_cast<TestObj&>(*level.boss.bossObj.GO).Finish();
    }
    // Starts at tower 1 because the plain level has its enemy there. With a boss the level isn't
    // won by this, since the boss stays unfinished, and in the one-tower level the enemy on tower
    // 0 isn't touched.
    void Win() {
        FinishTowers(1);
        Manager().OnCharacterInteractionCompleted(Hero());
    }
    // A hero at 0 points counts as beaten once the session is told that an interaction ended.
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

}  // namespace game_manager_test
