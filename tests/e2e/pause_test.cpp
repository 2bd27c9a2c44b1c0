// Pausing a level as a player does (the HUD's button, Escape, the window losing the focus or going to
// the background): the fight clock and the sound stand still until Resume; Escape closes the dialog
// on top; the privacy question is not closed by it.
#include <gtest/gtest.h>

#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "boot/shown_taps.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/sdk/app_open_house_ad.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "screens/ui_manager.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class Pause : public ::testing::Test {
  protected:
    void Boot(std::optional<ConsentAnswer> consent = ConsentAnswer::Granted) {
        runner.input().SetScreenSize({1080, 1920});
        game.emplace(runner.engine(), settings, preferences,
                     GameSceneOptions{
                         .dirs = UserDirs(dir.Path()), .assetsDir = ResolveAssetsDir(), .consent = consent});
        if (consent) WaitForLaunchAds(runner);
    }
    void StartLevel() {
        game->StartLevel(0);
        ASSERT_TRUE(runner.RunUntil([this] { return Shown("InGameHUD"); }, 30));
        runner.RunFor(0.5f);
    }
    bool Shown(const char* name) {
        for (GameObject* root : runner.scene().RootObjects())
            if (FindShown(root->transform(), name)) return true;
        return false;
    }
    bool Tap(const char* name) {
        for (GameObject* root : runner.scene().RootObjects())
            if (TapShown(runner, root, name)) return true;
        return false;
    }
    void Escape() {
        runner.input().FeedKey(Key::Escape, true);
        runner.Step();
        runner.input().FeedKey(Key::Escape, false);
        runner.Step(5);  // what comes up settles before the next press
    }
    bool SoundPaused() { return runner.engine().audio() && runner.engine().audio()->Paused(); }

    ps::test::TempDir dir;
    HeadlessRunner runner{1234};
    Settings settings;
    MemoryPreferences preferences;
    std::optional<GameScene> game;
};

TEST_F(Pause, TheFightClockAndTheSoundStandStillUntilResume) {
    Boot();
    StartLevel();
    ASSERT_TRUE(Tap("Pause"));
    EXPECT_TRUE(Shown("PauseScreen"));
    EXPECT_TRUE(SoundPaused());
    const double gameTime = runner.time().time;
    runner.RunFor(3.0f);
    EXPECT_EQ(runner.time().time, gameTime) << "no game time passes";
    EXPECT_TRUE(GameManager::LoadedLevel() != nullptr);

    ASSERT_TRUE(Tap("MusicOn"));  // the music can be switched from the pause screen
    EXPECT_TRUE(Shown("MusicOff"));
    ASSERT_TRUE(Tap("Resume"));
    EXPECT_FALSE(Shown("PauseScreen"));
    EXPECT_FALSE(SoundPaused());
    runner.RunFor(0.5f);
    EXPECT_GT(runner.time().time, gameTime);
}

TEST_F(Pause, TheGamePausesByItselfAwayFromTheWindowAndTheKeyPausesAndResumes) {
    Boot();
    runner.input().FeedFocus(false);  // in the lobby nothing is paused
    runner.Step(2);
    runner.input().FeedFocus(true);
    runner.Step(2);
    EXPECT_FALSE(Shown("PauseScreen"));

    StartLevel();
    runner.input().FeedFocus(false);
    runner.Step(2);
    EXPECT_TRUE(Shown("PauseScreen"));
    runner.input().FeedFocus(true);
    runner.Step(2);
    EXPECT_TRUE(Shown("PauseScreen")) << "it waits for the player";
    // The return shows an app-open advertisement over it: Escape closes that first.
    ASSERT_TRUE(runner.RunUntil([this] { return runner.scene().FindObjectOfType<AppOpenHouseAd>(); }, 10));
    Escape();
    EXPECT_FALSE(runner.scene().FindObjectOfType<AppOpenHouseAd>());
    EXPECT_TRUE(Shown("PauseScreen"));
    Escape();
    EXPECT_FALSE(Shown("PauseScreen")) << "Escape resumes";
    Escape();
    EXPECT_TRUE(Shown("PauseScreen")) << "Escape pauses";
    ASSERT_TRUE(Tap("Resume"));
    EXPECT_FALSE(Shown("PauseScreen"));

    runner.input().FeedPause(true);  // minimised: the sound stops at once, the level pauses
    EXPECT_TRUE(SoundPaused());
    runner.Step(2);
    EXPECT_TRUE(Shown("PauseScreen"));
    runner.input().FeedPause(false);
    runner.Step(2);
    EXPECT_TRUE(SoundPaused()) << "the pause screen still holds it";
    WaitForLaunchAds(runner);
    ASSERT_TRUE(Tap("Resume"));
    EXPECT_FALSE(SoundPaused());
}

TEST_F(Pause, EscapeClosesTheDialogOnTopButNotThePrivacyQuestion) {
    Boot(std::nullopt);
    runner.Step(2);
    Escape();
    EXPECT_TRUE(Shown("ConsentDialog"));
    ASSERT_TRUE(Tap("Decline"));

    ASSERT_TRUE(game->OpenLobbyScreen("privacy"));
    runner.Step(3);
    ASSERT_TRUE(Tap("DeleteMyData"));
    Escape();
    EXPECT_FALSE(Shown("DeleteData"));
    EXPECT_TRUE(Shown("PrivacyPanel"));
    Escape();
    EXPECT_FALSE(Shown("PrivacyPanel"));
    EXPECT_TRUE(Shown("Settings"));
    Escape();
    EXPECT_FALSE(Shown("Settings"));
}

}  // namespace
}  // namespace ps
