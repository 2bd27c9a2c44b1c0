// The castle played like a person would: from the lobby's castle button, a floor bought with the
// hero, an ally and a collector dragged onto a floor, gold ticking in, and after a restart the
// figures back where they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "castle/castle_controller.h"
#include "castle/castle_floor.h"
#include "castle/castle_screen.h"
#include "castle/drag_character_dance_controller.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "screens/lobby/main_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/transition_screen.h"
#include "support/frame_pixels.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

using ps::CastleFloor;
using ps::DragCharacterDanceController;

class CastlePlay : public ::testing::Test {
  protected:
    CastlePlay() { runner.input().SetScreenSize({1080, 1920}); }

    void Boot() {
        game = std::make_unique<GameScene>(
            runner.engine(), settings, preferences,
            GameSceneOptions{.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        runner.Step(5);
        EXPECT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
    }
    bool Settled() {
        return !TransitionScreen::Instance() || !TransitionScreen::Instance()->IsTransitioning();
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(runner.RunUntil([&] { return Settled(); }, 5));
        ps::Transform* button = UIManager::Instance()->transform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << path;
        runner.TapAt(ps::ui::RectTransformUtility::LocalPointToScreenPoint(
            ps::ui::EnsureRectTransform(button->gameObject()), {0, 0}));
        runner.Step(2);
    }
    void OpenCastle() {
        Tap("Screens/MainScreen/Lobby/Castle");
        ASSERT_TRUE(runner.RunUntil(
            [&] {
                return ps::CastleScreen::Instance() && ps::CastleScreen::Instance()->started() && Settled();
            },
            10));
        runner.RunFor(0.5f);
    }
    ps::CastleController& Castle() { return *ps::CastleScreen::Instance()->castleControllers.at(0); }
    CastleFloor& Floor(int i) { return *Castle().castleFloors.at(static_cast<size_t>(i)); }
    ps::Vector2 ScreenOf(ps::Vector3 world) {
        const ps::Vector3 p = ps::Camera::MainOf(runner.scene())->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void DragOnto(DragCharacterDanceController& figure, const CastleFloor& floor) {
        runner.Drag(ScreenOf(figure.transform().position() + ps::Vector3{0, 1, 0}),
                    ScreenOf(floor.transform().position()), 12);
        runner.Step(2);
    }
    template <class Pred>
    static DragCharacterDanceController* FigureBelow(const ps::Transform& root, Pred pred) {
        for (auto* figure : root.gameObject().GetComponentsInChildren<DragCharacterDanceController>())
            if (pred(*figure)) return figure;
        return nullptr;
    }

    /// With POWERSPIRE_SCREENSHOT_DIR set, keeps a picture of the screen there as `name`.
    void KeepScreenshot(const std::string& name) {
        ps::test::KeepScreenshotIfAsked(runner.engine(), name, 1);
    }

    // Members are built from top to bottom and destroyed in reverse. The variables are therefore
    // set before any game starts, and game, being last, goes before the runner, settings and
    // preferences it was given.
    ps::test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::ScopedEnv noFill{"POWERSPIRE_ADS_FILL", "0"};
    ps::test::TempDir dir;
    ps::HeadlessRunner runner{99};
    ps::Settings settings;
    // Lives outside the game, so its contents survive game.reset() and serve as the saved data of
    // the second run.
    ps::MemoryPreferences preferences;
    std::unique_ptr<GameScene> game;
};

TEST_F(CastlePlay, FloorsFiguresAndGoldSurviveARestart) {
    Boot();
    GameDataManager& data = *GameDataManager::Instance();
    data.ReachLevel(45);
    // Enough for the one floor bought below: 250 - 200 leaves the 50 gold checked after the drag.
    data.AddGold(250);
    UIManager::Instance()->mainScreen->UnlockCastleScreen();
    OpenCastle();
    KeepScreenshot("castle_first_visit.png");
    ASSERT_FALSE(Castle().femaleInDefaults.empty()) << "the levels passed freed allies";

    // The hero buys floor "1" (200 gold) as the tutorial points at it.
    ASSERT_EQ(Floor(1).Config()->amount, 200);
    DragOnto(*Castle().characterModel, Floor(1));
    runner.RunFor(0.2f);
    KeepScreenshot("castle_floor_bought.png");
    EXPECT_FALSE(Floor(1).IsLocked());
    EXPECT_EQ(data.PlayerGold(), 50);

    DragOnto(*Castle().femaleInDefaults.front(), Floor(1));
    DragCharacterDanceController* collector = nullptr;
    // Takes the first figure found at the default spots. The assignment in the condition is
    // intended: a spot without a figure gives null and the search moves on.
    for (ps::Transform* spot : Castle().posBlackManDefault)
        if ((collector = spot->gameObject().GetComponentInChildren<DragCharacterDanceController>())) break;
    ASSERT_NE(collector, nullptr);
    DragOnto(*collector, Floor(1));
    // Shows that the drop was accepted; without a collector on the floor the wait for gold below
    // would have nothing to rest on.
    ASSERT_EQ(collector->floorParent, &Floor(1));
    EXPECT_FALSE(data.isCastleTutorial) << "both pointers done";

    // Read after the purchase and both drops, so the later comparison measures only what comes in
    // from here on.
    const int gold = data.PlayerGold();
    ASSERT_TRUE(runner.RunUntil([] { return ps::CastleScreen::Instance()->flightsInAir() > 0; }, 5));
    runner.RunFor(1.2f);
    KeepScreenshot("castle_gold_flight.png");
    // Together with the 1.2 seconds above, this makes 6.2 seconds after the first flight was seen.
    // The check asks for a rise of at least 2, so further ticks do not break it.
    runner.RunFor(4 + 1.0f);
    EXPECT_GE(data.PlayerGold(), gold + 2) << "two ticks of one collector";
    const std::string saved = preferences.GetString("CastleData");
    // Floor 1 is stored as unlocked with one ally and one collector, both at position 0, the same
    // positions searched after the restart.
    EXPECT_NE(saved.find(R"({"id":"1","isLock":false,"value":0,"femalePos":[0],"blackManPos":[0]})"),
              std::string::npos)
        << saved;
    Tap("Screens/CastleScreen/Header/Back");
    ASSERT_TRUE(runner.RunUntil(
        [&] { return Settled() && UIManager::Instance()->mainScreen->gameObject().activeInHierarchy(); }, 5));

    // A new run on the same store.
    game.reset();
    Boot();
    OpenCastle();
    // Loading and opening the castle must leave the stored text exactly as it was.
    EXPECT_EQ(preferences.GetString("CastleData"), saved);
    EXPECT_FALSE(Floor(1).lockImage->activeSelf());
    // Stored text alone does not prove that the figures came back, so the scene itself is searched
    // for the right person at each position.
    EXPECT_NE(
        FigureBelow(*Floor(1).femalePosition[0],
                    [](const DragCharacterDanceController& f) { return f.person == ps::Person::Women; }),
        nullptr);
    EXPECT_NE(
        FigureBelow(*Floor(1).blackManPosition[0],
                    [](const DragCharacterDanceController& f) { return f.person == ps::Person::BlackMan; }),
        nullptr);
}

}  // namespace
