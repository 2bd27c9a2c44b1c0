// The camera's moves (where they end, how long they take, what they call) and the width keeper.
#include <gtest/gtest.h>

#include <string>

#include "battle/controllers/camera_controller.h"
#include "battle/controllers/character.h"
#include "battle/controllers/dynamic_camera_size_controller.h"
#include "battle/controllers/explosion_floor.h"
#include "battle/session/screen_flow.h"
#include "battle/templates/explosion_templates.h"
#include "data/accessibility_options.h"
#include "data/game_data_manager.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"
#include "support/harness.h"

using namespace ps;

namespace {

/// Counts the HUD being shown; the other screens are not part of these moves.
class HudScreens : public ScreenFlow {
  public:
    int hudShown = 0;
    void Register() { asCurrent.Set(*this); }
    void ShowInGameHUD() override { ++hudShown; }
    void ShowUnlockLevel(const Data::Config::GameMoney&, std::function<void(bool)>) override {}
    void HideUnlockLevel() override {}
    void ShowStartWeapon(const StartWeaponChoice&, const StartWeaponChoice&,
                         std::function<void(int)>) override {}
    void HideStartWeapon() override {}
    void HideInGameHUD() override {}
    void ShowVictoryScreen(std::function<void(bool)>) override {}
    void ShowLoseScreen(bool, int) override {}
    void StartGame() override {}
    void BackToStart(bool) override {}
    void ShowCastleMap() override {}
    void StopVictoryWheel(std::function<void(int)>) override {}

  private:
    ps::CurrentInstance<ScreenFlow> asCurrent;
};

// Global because the hero source lambda captures nothing. SetUp points it at the current hero and
// TearDown clears it, so no hero of a finished test is handed out.
Character* testHero = nullptr;

class CameraControllerTest : public ps::test::HarnessTest {
  protected:
    // The three coordinates differ, so a mixed-up axis shows in the comparisons.
    static constexpr ps::Vector3 kStart{4, 7, -10};

    ps::TweenManager tweens{engine()};
    ps::PhysicsWorld physics{engine()};
    ps::MemoryPreferences prefs;
    HudScreens screens;
    CameraController* controller = nullptr;
    ps::Camera* camera = nullptr;
    Character* hero = nullptr;

    void SetUp() override {
        screens.Register();
        ps::GameObject& h = scene().CreateObject("Hero");
        hero = &h.AddComponent<Character>();
        hero->SetDragable(true);
        testHero = hero;
        CameraController::SetHeroSource([] { return testHero; });

        ps::GameObject& cam = scene().CreateObject("Main Camera");
        cam.transform().SetPosition(kStart);
        camera = &cam.AddComponent<ps::Camera>();
        camera->SetOrthographicSize(17);
        controller = &cam.AddComponent<CameraController>();
        Step();
    }
    void TearDown() override {
        CameraController::SetHeroSource(nullptr);
        testHero = nullptr;
    }

    ps::Vector3 At() const { return controller->transform().position(); }
};

TEST_F(CameraControllerTest, IsTheSessionsCamera) {
    EXPECT_EQ(CameraController::Instance(), controller);
    EXPECT_EQ(CameraOf(engine()), controller);
    EXPECT_EQ(controller->PosStart(), kStart);
}

TEST_F(CameraControllerTest, PreviewPansOutAndBackIn6_75SecondsThenUnlocksAndShowsTheHud) {
    controller->CameraTranslateWhenStartGame({40, -3, 2});
    EXPECT_FALSE(hero->Dragable());
    runner.RunFor(0.45f);
    EXPECT_FLOAT_EQ(At().x, kStart.x) << "waits half a second";
    runner.RunFor(3.1f);  // 3.55 s
    EXPECT_FLOAT_EQ(At().x, 40);
    runner.RunFor(0.15f);  // 3.7 s: the pause at the far end
    EXPECT_FLOAT_EQ(At().x, 40);
    runner.RunFor(3.0f);  // 6.7 s
    EXPECT_GT(At().x, kStart.x);
    EXPECT_FALSE(hero->Dragable());
    EXPECT_EQ(screens.hudShown, 0);
    // The checks at 6.7 and 6.8 seconds bracket the 6.75-second end: position, unlocking and HUD
    // must all change within that tenth of a second.
    runner.RunFor(0.1f);  // 6.8 s
    EXPECT_EQ(At(), kStart) << "exactly back, y and z never moved";
    EXPECT_TRUE(hero->Dragable());
    EXPECT_EQ(screens.hudShown, 1);
}

TEST_F(CameraControllerTest, NextTowerPanLocksTheHeroForThreeSeconds) {
    // The y and z of 100 are far from the start's 7 and -10. The final check expects 7 and -10, so
    // only x is taken from the target.
    controller->CameraTranslateNextTower({25, 100, 100});
    EXPECT_FALSE(hero->Dragable());
    runner.RunFor(2.9f);
    EXPECT_FALSE(hero->Dragable());
    // 2.9 seconds was still locked and 3.05 must be free, which brackets the three-second pan.
    runner.RunFor(0.15f);
    EXPECT_EQ(At(), (ps::Vector3{25, kStart.y, kStart.z}));
    EXPECT_TRUE(hero->Dragable());
    EXPECT_EQ(screens.hudShown, 0);
}

TEST_F(CameraControllerTest, ReducedMotionShortensEveryPanAndHoldsThePreviewLonger) {
    AccessibilityOptions options(prefs);
    options.SetReducedMotion(true);
    engine().container().BindInstance(options);
    controller->CameraTranslateWhenStartGame({40, -3, 2});
    runner.RunFor(0.5f + 0.65f);  // the delay and the short pan out
    EXPECT_FLOAT_EQ(At().x, 40);
    runner.RunFor(0.9f);  // still held at the far end
    EXPECT_FLOAT_EQ(At().x, 40);
    EXPECT_EQ(screens.hudShown, 0);
    runner.RunFor(0.75f);  // 2.8 s: back
    EXPECT_EQ(At(), kStart);
    EXPECT_EQ(screens.hudShown, 1);

    controller->CameraTranslateNextTower({25, 0, 0});
    runner.RunFor(0.65f);
    EXPECT_FLOAT_EQ(At().x, 25);
    EXPECT_TRUE(hero->Dragable());
    engine().container().Unbind(options);
}

TEST_F(CameraControllerTest, BossPanIsLinearPlacesTheFloorExplosionAndGrowsTheHero) {
    GameDataAssets assets;
    // The explosion template reaches the camera through the data manager's assets, so the manager
    // must exist before the pan starts.
    assets.explosionFloorPrefab = LoadExplosionPrefabs(ps::ResolveAssetsDir()).floor;
    scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
        o.AddComponent<GameDataManager>().Configure(std::move(assets), &prefs);
    });
    ps::GameObject& lastTower = scene().CreateObject("Last tower");
    lastTower.transform().SetPosition({30, 0, 0});

    controller->CameraTranslateToBossPosition({24, 0, 0}, lastTower.transform(), *hero);
    EXPECT_FALSE(hero->Dragable());
    ASSERT_NE(controller->ExplosionFloor(), nullptr);
    EXPECT_EQ(controller->ExplosionFloor()->parent(), &lastTower.transform());
    // A local position of zero puts the explosion at the tower's own x of 30, not at the camera's
    // target of 24.
    EXPECT_EQ(controller->ExplosionFloor()->localPosition(), ps::Vector3{});
    EXPECT_NE(controller->ExplosionFloor()->gameObject().GetComponentInChildren<ExplosionFloor>(), nullptr);

    runner.RunFor(1.0f);
    // Halfway is (4 + 24) / 2 = 14. The pan covers 20 units in two seconds, or 10 per second, so
    // the tolerance of 0.2 allows for 0.02 seconds of frame rounding.
    EXPECT_NEAR(At().x, (kStart.x + 24) / 2, 0.2f) << "halfway at half time";
    EXPECT_FLOAT_EQ(hero->transform().localScale().x, 1);
    runner.RunFor(1.1f);
    EXPECT_FLOAT_EQ(At().x, 24);
    runner.RunFor(1.0f);
    EXPECT_GT(hero->transform().localScale().x, 1.5f)
        << "the hero grows for the boss once the camera arrived";
}

TEST_F(CameraControllerTest, BossPanWithoutAnExplosionTemplateStillReachesTheBoss) {
    ps::log::Capture log;
    ps::GameObject& lastTower = scene().CreateObject("Last tower");
    controller->CameraTranslateToBossPosition({24, 0, 0}, lastTower.transform(), *hero);
    EXPECT_EQ(controller->ExplosionFloor(), nullptr);
    EXPECT_TRUE(log.Contains("No floor explosion template"));
    // The missing template costs only the explosion: the pan keeps its two-second length and its
    // target.
    runner.RunFor(2.1f);
    EXPECT_FLOAT_EQ(At().x, 24);
}

TEST_F(CameraControllerTest, FollowBossFlyPansRelativelyThenCallsBack) {
    // Starting from x = 10 tells a relative pan apart: 10 + 56 = 66, while an absolute one would
    // end at 56 and one counted from the stored start at 60.
    controller->transform().SetPosition({10, kStart.y, kStart.z});
    int called = 0;
    controller->CameraFollowBossFly(56, 1.4f, [&] { ++called; });
    EXPECT_TRUE(hero->Dragable()) << "the relative pan does not lock the hero";
    runner.RunFor(1.3f);
    EXPECT_EQ(called, 0);
    runner.RunFor(0.15f);
    EXPECT_EQ(At(), (ps::Vector3{66, kStart.y, kStart.z}));
    EXPECT_EQ(called, 1);

    // Calling an empty std::function throws, so the end of the pan has to check for one. The move
    // continues from the last position: 66 - 20 = 46.
    controller->CameraFollowBossFly(-20, 0.5f, {});  // no callback: just the pan
    runner.RunFor(0.6f);
    EXPECT_FLOAT_EQ(At().x, 46);
}

TEST_F(CameraControllerTest, OneTowerFramingEndsWithTheReset) {
    const float startSize = camera->orthographicSize();
    // This position differs from the start in x and y, and the framing changes the size from 17 to
    // 24, so the reset has to undo both.
    controller->hasOneTowerPosition = {3, 11, -10};
    controller->InitWhenHasOneTowerPosition();
    EXPECT_EQ(At(), (ps::Vector3{3, 11, -10}));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 24);
    controller->ResetTransform();
    EXPECT_EQ(At(), kStart);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), startSize) << "the next level is not seen through the zoom";
}

TEST_F(CameraControllerTest, WidthKeeperFollowsTheScreensShape) {
    auto& keeper = controller->gameObject().AddComponent<DynamicCameraSizeController>();
    Step();
    // The orthographic size is half the view's height. Seeing 20 units of width on a 1080 by 1920
    // screen takes 20 × 1920 / 1080 = 35.6 units of height, and half of that is the size.
    EXPECT_NEAR(camera->orthographicSize(), 20.0f * 1920 / 1080 * 0.5f, 1e-4f);  // about 17.8
    EXPECT_FLOAT_EQ(keeper.AdjustedSize(), camera->orthographicSize());

    input().SetScreenSize({1920, 1080});
    Step();
    EXPECT_NEAR(camera->orthographicSize(), 20.0f * 1080 / 1920 * 0.5f, 1e-4f);
    // At the last shape a width of 30 would give 30 × 1080 / 1920 × 0.5 = 8.44. The size staying
    // at 5.625 shows that a zero screen skips the whole update, which would otherwise divide by a
    // zero width.
    keeper.widthToBeSeen = 30;
    input().SetScreenSize({0, 0});  // a minimised window keeps the last size
    Step();
    EXPECT_NEAR(camera->orthographicSize(), 5.625f, 1e-4f);
}

}  // namespace
