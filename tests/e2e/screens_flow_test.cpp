// The screens driven like a player: the lobby's play button, a win taken with the multiplier, the
// next level, a loss, restart and skip, checking the gold and the saved player record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "battle/controllers/camera_controller.h"
#include "battle/controllers/character.h"
#include "battle/controllers/drag_character_controller.h"
#include "battle/controllers/floor_controller.h"
#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "data/game_data_manager.h"
#include "model/level.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "screens/hud/hud_screen.h"
#include "screens/lobby/main_screen.h"
#include "screens/ui_manager.h"
#include "screens/victory_wheel/victory_wheel.h"
#include "screens/widgets/transition_screen.h"
#include "support/frame_pixels.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

class ScreensFlow : public ::testing::Test {
  protected:
    ScreensFlow() { runner.input().SetScreenSize({1080, 1920}); }

    UIManager& UI() { return *UIManager::Instance(); }
    bool On(const ps::ObjectRef& object) { return object.Get() && object.Get()->activeInHierarchy(); }
    bool Settled() {
        return !TransitionScreen::Instance() || !TransitionScreen::Instance()->IsTransitioning();
    }
    /// Taps the centre of the button at `path` under UIManager, once no fade is running.
    void Tap(const std::string& path) {
        ASSERT_TRUE(runner.RunUntil([&] { return Settled(); }, 5)) << "the fade never ended";
        ps::Transform* button = UI().transform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << path << " is hidden";
        auto& rect = ps::ui::EnsureRectTransform(button->gameObject());
        runner.TapAt(ps::ui::RectTransformUtility::LocalPointToScreenPoint(rect, {0, 0}));
        runner.Step(2);
    }
    /// Drops the hero on floor `floor` of tower `tower` and waits until the encounter has played out.
    void DropOn(int tower, int floor) {
        Release(tower, floor);
        Character* hero = GameManager::Character();
        ASSERT_TRUE(runner.RunUntil(
            [&] { return (hero->Dragable() && !hero->Interacting()) || GameManager::GameWin().has_value(); },
            60));
    }
    /// Drags the hero from where it rests onto floor `floor` of tower `tower` and lets go.
    void Release(int tower, int floor) {
        Character* hero = GameManager::Character();
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(runner.RunUntil([&] { return hero->Dragable() && !hero->Interacting(); }, 30));
        runner.RunFor(1.0f);
        auto* target =
            dynamic_cast<FloorController*>(GameManager::LoadedLevel()->Towers.at(tower).Floors.at(floor).GO);
        ASSERT_NE(target, nullptr);
        const ps::Vector3 to =
            target->transform().position() + ps::Vector3{0, target->WorldSize().y * 0.5f, 0};
        runner.Drag(ScreenOf(hero->transform().position() + ps::Vector3{0, 1.0f, 0}), ScreenOf(to), 12);
    }
    ps::Vector2 ScreenOf(ps::Vector3 world) {
        const ps::Vector3 p = ps::Camera::MainOf(runner.scene())->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    /// Waits until level `index` is being played with the HUD up.
    void WaitForLevel(int index) {
        ASSERT_TRUE(runner.RunUntil(
            [&] {
                GameManager* session = GameManager::Instance();
                return GameManager::LoadedLevel() && session->CurrentLevelIndex() == index &&
                       On(UI().ingameHUD) && !GameManager::GameWin().has_value() && Settled();
            },
            30))
            << "level " << index << " never started";
    }
    /// With POWERSPIRE_SCREENSHOT_DIR set, keeps a picture of the screen there as `name`.
    void KeepScreenshot(const std::string& name) { ps::test::KeepScreenshotIfAsked(runner.engine(), name); }
    nlohmann::json SavedRecord() { return nlohmann::json::parse(preferences.GetString("PlayerData", "{}")); }

    ps::test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::TempDir dir;
    ps::HeadlessRunner runner{4321};
    ps::Settings settings;
    ps::MemoryPreferences preferences;
};

TEST_F(ScreensFlow, FromThePlayButtonThroughAWinTheNextLevelALossRestartAndSkip) {
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    runner.Step(5);
    ASSERT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
    GameDataManager& data = *GameDataManager::Instance();
    ASSERT_TRUE(On(UI().mainScreen->gameObject().Ref()));
    EXPECT_FALSE(On(UI().ground));

    Tap("Screens/MainScreen/Lobby/Play");
    WaitForLevel(0);
    EXPECT_FALSE(On(UI().mainScreen->gameObject().Ref()));
    EXPECT_TRUE(On(UI().ground));
    EXPECT_EQ(UI().gameObjectiveText->text(), "Kill All Enemies");

    // Level 0 (no ads): both floors of the enemy tower, then the multiplier at once.
    const int goldAtStart = data.PlayerGold();
    DropOn(1, 0);
    DropOn(1, 1);
    ASSERT_TRUE(runner.RunUntil([&] { return On(UI().victoryScreen); }, 10)) << "no victory screen";
    EXPECT_FALSE(On(UI().ingameHUD));
    EXPECT_FALSE(On(UI().ground));
    EXPECT_EQ(data.PlayerGold(), goldAtStart + 50) << "the level's reward is paid once at the win";
    EXPECT_EQ(data.GetLevel(), 1);
    KeepScreenshot("victory.png");
    Tap("Screens/VictoryScreen/Multiply");
    const VictoryWheel& wheel = *UI().GetVictoryWheel();
    ASSERT_TRUE(wheel.hasStop());
    const int multiplier = wheel.currentValue() / 50;
    // The won multiplier is on show before the session goes on and pays it.
    const ps::Transform* won = UI().transform().Find("Screens/VictoryScreen/Won");
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->gameObject().activeInHierarchy());
    EXPECT_EQ(won->gameObject().GetComponent<ps::ui::Text>()->text(), "x" + std::to_string(multiplier) + "!");
    EXPECT_TRUE(On(UI().victoryScreen));
    runner.RunFor(UIManager::kWonMultiplierSeconds + 0.1f);
    EXPECT_EQ(data.PlayerGold(), goldAtStart + 50 * multiplier);
    EXPECT_EQ(SavedRecord().at("Gold").get<int>(), data.PlayerGold());
    // The counter climbs to the new balance on the victory screen before the next level comes.
    const ps::Transform* counter = UI().transform().Find("Screens/VictoryScreen/Gold/GoldText");
    ASSERT_NE(counter, nullptr);
    const auto shown = [&] { return std::stoi(counter->gameObject().GetComponent<ps::ui::Text>()->text()); };
    runner.RunFor(0.3f);
    EXPECT_TRUE(On(UI().victoryScreen));
    EXPECT_GT(shown(), goldAtStart) << "counting up";
    EXPECT_LT(shown(), data.PlayerGold()) << "counting up";
    runner.RunFor(UIManager::kRewardShownSeconds - 0.5f);
    EXPECT_TRUE(On(UI().victoryScreen));
    EXPECT_EQ(shown(), data.PlayerGold());

    // The next level starts by itself; a stronger enemy on tower 2 ends it.
    WaitForLevel(1);
    EXPECT_FALSE(On(UI().victoryScreen));
    DropOn(1, 0);
    DropOn(2, 1);
    ASSERT_TRUE(runner.RunUntil([&] { return On(UI().loseScreen); }, 10)) << "no lose screen";
    EXPECT_FALSE(UI().showingChallengeLose());
    const ps::Transform* lostLevel = UI().transform().Find("Screens/LoseScreen/LevelText");
    ASSERT_NE(lostLevel, nullptr);
    EXPECT_EQ(lostLevel->gameObject().GetComponent<ps::ui::Text>()->text(), "Level 2") << "the level lost";
    // It says what ended the play, shows the hero, and leads home too.
    const ps::Transform* message = UI().transform().Find("Screens/LoseScreen/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->gameObject().GetComponent<ps::ui::Text>()->text(), "A stronger enemy beat you!");
    EXPECT_NE(UI().transform().Find("Screens/LoseScreen/Hero"), nullptr);
    EXPECT_NE(UI().transform().Find("Screens/LoseScreen/Home"), nullptr);
    KeepScreenshot("lose.png");

    // Restart (no ads on this level: the interstitial is skipped) replays level 1.
    Tap("Screens/LoseScreen/Restart");
    WaitForLevel(1);
    EXPECT_FALSE(On(UI().loseScreen));
    EXPECT_EQ(data.GetLevel(), 1);

    // Skip from the HUD goes straight on to level 2 and saves it.
    const int goldBeforeSkip = data.PlayerGold();
    // The old HUD goes away while the next level loads (its dialogs and preview come first).
    std::optional<bool> hudAtLoad;
    const ps::Subscription loaded = GameManager::OnGameLoaded().Add([&] { hudAtLoad = On(UI().ingameHUD); });
    Tap("Screens/InGameHUD/Skip");
    WaitForLevel(2);
    GameManager::OnGameLoaded().Remove(loaded);
    EXPECT_EQ(hudAtLoad, std::optional<bool>(false));
    const ps::Transform* title = UI().transform().Find("Screens/InGameHUD/LevelText");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<ps::ui::Text>()->text(), "Level 3")
        << "the level being played";
    EXPECT_EQ(data.GetLevel(), 2);
    EXPECT_EQ(SavedRecord().at("level").get<int>(), 2);
    EXPECT_EQ(data.PlayerGold(), goldBeforeSkip) << "a skip pays nothing";
}

TEST_F(ScreensFlow, AChallengeRestartReplaysThatChallengeAndPowerUpAndRestartActAtOnceWithoutAds) {
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    runner.Step(5);
    ASSERT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
    UI().StartGameWithChallenge(1);
    ASSERT_TRUE(
        runner.RunUntil([&] { return GameManager::LoadedLevel() && On(UI().ingameHUD) && Settled(); }, 30));
    ASSERT_TRUE(GameManager::IsChallenge());
    UI().ShowLoseScreen(true, 1);  // as the session does when the hero falls
    Tap("Screens/LoseScreen/Restart");
    ASSERT_TRUE(runner.RunUntil(
        [&] { return GameManager::LoadedLevel() && !On(UI().loseScreen) && On(UI().ingameHUD) && Settled(); },
        60))
        << "the challenge did not come back";
    EXPECT_TRUE(GameManager::IsChallenge());
    EXPECT_EQ(GameManager::Instance()->ChallengeLevelIndex(), 1);
    EXPECT_EQ(GameDataManager::Instance()->GetLevel(), 0) << "the main level is untouched";

    UI().BackToStart(false);
    ASSERT_TRUE(runner.RunUntil([&] { return Settled() && On(UI().mainScreen->gameObject().Ref()); }, 10));
    EXPECT_EQ(GameManager::LoadedLevel(), nullptr);
    EXPECT_FALSE(GameManager::IsChallenge());

    // Level 0 has no ads, so a power-up acts at once, except while the hero is in an encounter.
    Tap("Screens/MainScreen/Lobby/Play");
    WaitForLevel(0);
    Release(1, 0);
    Character* hero = GameManager::Character();
    ASSERT_TRUE(runner.RunUntil([&] { return hero->Interacting(); }, 10));
    UI().PowerUp();
    ASSERT_TRUE(runner.RunUntil([&] { return hero->Dragable() && !hero->Interacting(); }, 30));
    EXPECT_FLOAT_EQ(hero->Point(), 7) << "5 plus the enemy's 2, and no power-up";
    Tap("Screens/InGameHUD/PowerUp");
    EXPECT_FLOAT_EQ(hero->TargetPoint(), 14) << "a settled hero doubles at once";

    int loads = 0;
    const ps::Subscription counting = GameManager::OnGameLoaded().Add([&] { ++loads; });
    Tap("Screens/InGameHUD/Restart");
    WaitForLevel(0);
    runner.RunFor(1.0f);
    GameManager::OnGameLoaded().Remove(counting);
    EXPECT_EQ(loads, 1) << "a no-ads level restarts at once, once";
    EXPECT_FLOAT_EQ(GameManager::Character()->Point(), 5);
}

bool Shown(const ps::ui::RectTransform* hint) {
    return hint->gameObject().activeInHierarchy();
}

TEST_F(ScreensFlow, OnTheFirstLevelTheHintsLeadTheHeroToBothFloorsAndAdBadgesStayHidden) {
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    runner.Step(5);
    ASSERT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
    Tap("Screens/MainScreen/Lobby/Play");
    WaitForLevel(0);
    HudScreen& hud = *HudScreen::Instance();
    runner.RunFor(0.6f);
    EXPECT_TRUE(Shown(hud.content1));
    EXPECT_FALSE(Shown(hud.content2));
    EXPECT_FALSE(UI().transform().Find("Screens/InGameHUD/Skip/AdBadge")->gameObject().activeSelf());

    Release(1, 0);
    EXPECT_FALSE(Shown(hud.content1));
    EXPECT_FALSE(Shown(hud.content2)) << "the second hint waits a moment";
    runner.RunFor(HudScreen::kSecondHintDelay + 0.1f);
    EXPECT_TRUE(Shown(hud.content2));
    DropOn(1, 1);
    EXPECT_FALSE(Shown(hud.content1));
    EXPECT_FALSE(Shown(hud.content2));
}

TEST_F(ScreensFlow, OnTheSecondLevelTheFirstHintComesBackAndTheSecondWaitsForTheLastObject) {
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    runner.Step(5);
    ASSERT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
    GameDataManager::Instance()->ReachLevel(1);
    Tap("Screens/MainScreen/Lobby/Play");
    WaitForLevel(1);
    HudScreen& hud = *HudScreen::Instance();
    runner.RunFor(0.6f);
    ASSERT_TRUE(Shown(hud.content1));

    Release(1, 0);
    EXPECT_FALSE(Shown(hud.content1));
    runner.RunFor(HudScreen::kFirstHintAgainDelay - 0.5f);
    EXPECT_FALSE(Shown(hud.content1));
    runner.RunFor(0.6f);
    EXPECT_TRUE(Shown(hud.content1)) << "back over the hero after 5.5 seconds";

    Release(2, 0);  // two enemies still to meet there
    EXPECT_FALSE(Shown(hud.content1));
    runner.RunFor(HudScreen::kSecondHintDelay + 0.2f);
    EXPECT_FALSE(Shown(hud.content2));
}

TEST_F(ScreensFlow, FromLevelIndexTwoOnNoHintShowsAndAdBadgesAreUp) {
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    runner.Step(5);
    ASSERT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
    GameDataManager::Instance()->ReachLevel(3);
    Tap("Screens/MainScreen/Lobby/Play");
    WaitForLevel(3);
    HudScreen& hud = *HudScreen::Instance();
    runner.RunFor(2.0f);
    EXPECT_FALSE(Shown(hud.content1));
    EXPECT_FALSE(Shown(hud.content2));
    EXPECT_TRUE(UI().transform().Find("Screens/InGameHUD/Skip/AdBadge")->gameObject().activeSelf());
}

}  // namespace

namespace {

// A drag begun while the camera pans is not lost: the pan yields to the finger, and the hero is
// picked up once it is in view, at the level's start preview and at the pan to the next tower.
TEST_F(ScreensFlow, ADragBegunDuringACameraPanIsAcceptedOnceTheHeroIsInView) {
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    runner.Step(5);
    ASSERT_TRUE(WaitForLaunchAds(runner));
    GameDataManager::Instance()->ReachLevel(1);  // three towers: the start is previewed
    Tap("Screens/MainScreen/Lobby/Play");
    CameraController& camera = *CameraController::Instance();
    ASSERT_TRUE(runner.RunUntil([&] { return camera.PanYields(); }, 10)) << "no preview";
    Character* hero = GameManager::Character();
    ASSERT_NE(hero, nullptr);
    // Where the hero stands when the camera is back: the press lands there mid-preview.
    const ps::Vector3 heroAt = hero->transform().position() + ps::Vector3{0, 1.0f, 0};
    const ps::Vector3 cameraNow = camera.transform().position();
    camera.transform().SetPosition(camera.LevelStart());
    const ps::Vector2 onHero = ScreenOf(heroAt);
    camera.transform().SetPosition(cameraNow);
    runner.RunFor(1.5f);
    ASSERT_FALSE(hero->Dragable());

    runner.PressAt(onHero);
    runner.RunFor(CameraController::kYieldSeconds + 0.1f);
    EXPECT_FALSE(camera.PanYields());
    EXPECT_TRUE(On(UI().ingameHUD)) << "the preview was cut short";
    auto* drag = hero->GetComponent<DragCharacterController>();
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(drag->IsDrag()) << "the held press picked the hero up";
    auto* first = dynamic_cast<FloorController*>(GameManager::LoadedLevel()->Towers.at(1).Floors.at(0).GO);
    const ps::Vector3 floor = first->transform().position() + ps::Vector3{0, first->WorldSize().y * 0.5f, 0};
    runner.MoveTo(ScreenOf(floor));
    runner.ReleaseAt(ScreenOf(floor));
    EXPECT_TRUE(hero->Interacting()) << "the drop started the encounter";

    // The tower is cleared: the camera pans on, and a press on the hero during it is held too.
    ASSERT_TRUE(runner.RunUntil([&] { return camera.PanYields(); }, 10)) << "no pan to the next tower";
    runner.RunFor(0.5f);
    runner.PressAt(ScreenOf(hero->transform().position() + ps::Vector3{0, 1.0f, 0}));
    runner.RunFor(CameraController::kYieldSeconds + 0.1f);
    EXPECT_FALSE(camera.PanYields());
    EXPECT_TRUE(hero->Dragable());
    EXPECT_TRUE(drag->IsDrag());
    runner.ReleaseAt(ScreenOf(hero->transform().position()));
}

}  // namespace
