// The challenge screen driven like a player: the lobby's Boss button, the page arrows and a swipe,
// and play after a watched advertisement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "data/game_data_manager.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/render/headless_render_backend.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "screens/challenge/challenge_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/transition_screen.h"
#include "support/frame_pixels.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

class ChallengeScreenFlow : public ::testing::Test {
  protected:
    ChallengeScreenFlow() {
        runner.input().SetScreenSize({1080, 1920});
        game.emplace(runner.engine(), settings, preferences,
                     GameSceneOptions{.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        runner.Step(5);
        EXPECT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
    }
    UIManager& UI() { return *UIManager::Instance(); }
    ChallengeScreen& Screen() { return *UI().challengeScreen.Get()->GetComponent<ChallengeScreen>(); }
    ps::Vector2 CentreOf(const std::string& path) {
        ps::Transform* t = UI().transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return ps::ui::RectTransformUtility::LocalPointToScreenPoint(
            ps::ui::EnsureRectTransform(t->gameObject()), {0, 0});
    }
    void Tap(const std::string& path) {
        runner.TapAt(CentreOf(path));
        runner.Step(2);
    }
    float Alpha(AnimatedUIButton* button) { return button->GetComponent<ps::ui::Image>()->color().a; }
    void KeepScreenshot(const std::string& name) { ps::test::KeepScreenshotIfAsked(runner.engine(), name); }

    // Declared before the runner and the game, so the short advertisement load time is in place
    // when they are built and outlives them.
    ps::test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::TempDir dir;
    ps::HeadlessRunner runner{2468};
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    // Declared last, so it is destroyed first, while the runner, settings and preferences it was
    // given still exist.
    std::optional<GameScene> game;
};

TEST_F(ChallengeScreenFlow, TheBossButtonOpensTheFirstPageWithTheLeftArrowDimmed) {
    Tap("Screens/MainScreen/Lobby/Challenge");
    ASSERT_TRUE(UI().challengeScreen.Get()->activeInHierarchy());
    runner.Step(5);
    ChallengeScreen& screen = Screen();
    EXPECT_TRUE(screen.pagesBuilt());
    EXPECT_EQ(screen.currentIndex, 0);
    EXPECT_EQ(screen.textLevel->text(), "Level 1");
    EXPECT_FALSE(screen.buttonLeft->interactable());
    EXPECT_FLOAT_EQ(Alpha(screen.buttonLeft), ChallengeScreen::kDimmedAlpha);
    EXPECT_TRUE(screen.buttonRight->interactable());
    const auto& items = GameDataManager::Instance()->ChallengeData().items;
    EXPECT_EQ(screen.maxIndex, static_cast<int>(items.size()));
    EXPECT_FLOAT_EQ(screen.maxRight, ChallengeScreen::kPageStep * static_cast<float>(items.size()));
    const Level* first = GameDataManager::Instance()->GetLevelData(items.front().level);
    EXPECT_EQ(screen.textReward->text(), std::to_string(first->Rewards.front().Amount));
    KeepScreenshot("challenge.png");

    // Left on the first page does nothing; the last page dims the right arrow.
    Tap("Screens/ChallengeScreen/Left");
    EXPECT_EQ(screen.currentIndex, 0);
    for (int i = 1; i < screen.maxIndex; ++i) Tap("Screens/ChallengeScreen/Right");
    runner.RunFor(0.6f);
    EXPECT_EQ(screen.currentIndex, screen.maxIndex - 1);
    EXPECT_FALSE(screen.buttonRight->interactable());
    EXPECT_FLOAT_EQ(Alpha(screen.buttonRight), ChallengeScreen::kDimmedAlpha);
    EXPECT_TRUE(screen.buttonLeft->interactable());
    EXPECT_FLOAT_EQ(screen.content->anchoredPosition().x,
                    -ChallengeScreen::kPageStep * static_cast<float>(screen.maxIndex - 1) - 60);
    Tap("Screens/ChallengeScreen/Right");
    EXPECT_EQ(screen.currentIndex, screen.maxIndex - 1);

    // The page survives hiding and showing.
    Tap("Screens/ChallengeScreen/Back");
    EXPECT_FALSE(UI().challengeScreen.Get()->activeInHierarchy());
    Tap("Screens/MainScreen/Lobby/Challenge");
    EXPECT_EQ(Screen().currentIndex, screen.maxIndex - 1);
    EXPECT_EQ(Screen().textLevel->text(), "Level " + std::to_string(screen.maxIndex));
}

TEST_F(ChallengeScreenFlow, SwipesStepByWhereTheyBeganAndThreeHundredUnitsIsNotASwipe) {
    Tap("Screens/MainScreen/Lobby/Challenge");
    runner.Step(3);
    ChallengeScreen& screen = Screen();
    const ps::Vector2 centre = CentreOf("Screens/ChallengeScreen/Viewport");
    // Begun right of the area's position: the next page.
    runner.Drag({centre.x + 50, centre.y}, {centre.x - 350, centre.y}, 10);
    // The drag ran 400 units, from 50 right of the centre to 350 left of it, which is over the
    // limit.
    EXPECT_EQ(screen.currentIndex, 1);
    // Exactly 300 units is not a swipe.
    runner.Drag({centre.x + 50, centre.y}, {centre.x - 250, centre.y}, 10);
    // From +50 to -250 is 300 units, so the limit itself is excluded.
    EXPECT_EQ(screen.currentIndex, 1);
    // Begun left of it: the previous page, whichever way the pointer went.
    runner.Drag({centre.x - 50, centre.y}, {centre.x - 400, centre.y}, 10);
    // This drag went left for 350 units like the first one, yet it pages back: the starting side
    // alone picks the direction.
    EXPECT_EQ(screen.currentIndex, 0);
}

TEST_F(ChallengeScreenFlow, PlayAfterTheAdvertisementStartsTheChallengeOnDisplay) {
    Tap("Screens/MainScreen/Lobby/Challenge");
    runner.Step(3);
    Tap("Screens/ChallengeScreen/Right");
    Tap("Screens/ChallengeScreen/Right");
    runner.RunFor(0.6f);
    // Play takes the page on display, so there is no point in going on from another page.
    ASSERT_EQ(Screen().currentIndex, 2);
    Tap("Screens/ChallengeScreen/Play");
    // Both conditions are needed, as a loaded level alone could be an ordinary one. The 60 seconds
    // leave room for the advertisement and the loading.
    ASSERT_TRUE(runner.RunUntil([] { return GameManager::LoadedLevel() && GameManager::IsChallenge(); }, 60))
        << "the challenge never started";
    EXPECT_EQ(GameManager::Instance()->ChallengeLevelIndex(), 2);
    EXPECT_FALSE(UI().challengeScreen.Get()->activeSelf());
}

}  // namespace
