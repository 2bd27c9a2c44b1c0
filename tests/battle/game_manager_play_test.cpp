// Levels played through the pointer with the authored hero and objects, and the authored weapon
// pickups as the start-weapon choice reads them.
#include "battle/game_manager_fixture.h"
#include "battle/templates/battle_assets.h"

using namespace ps;

namespace {

using namespace game_manager_test;

/// level played by the pointer from the first drag to its end.
class GameManagerPlayTest : public ps::test::HarnessTest {
  protected:
    void SetUp() override {
        screens.Register();
        const auto assetsDir = ps::ResolveAssetsDir();
        GameDataAssets assets;
        ASSERT_TRUE(LoadBattleAssets(assets, assetsDir));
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

// The result is known before the victory screen opens, hence two waits. When the screen appears,
// the level number and the 100 gold are already booked, and answering it with false starts the
// next game.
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

// By the time the lose screen shows, the level is unloaded. Progress stays at 0, since neither
// loading level 1 directly nor losing it moves the player on.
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
        const std::optional<StartWeaponTemplate> weapon = ReadStartWeaponTemplate(engine().pool(), prefab);
        EXPECT_EQ(weapon.has_value(), authored.IsWeaponPickup(prefab)) << prefab.id;
        if (weapon) {
            EXPECT_FALSE(weapon->weaponId.empty()) << prefab.id;
            EXPECT_EQ(weapon->icon.name, weapon->weaponId) << prefab.id;
        }
        EXPECT_EQ(engine().pool().SpawnedCount(prefab.id), 0) << prefab.id;
    }
}

}  // namespace
