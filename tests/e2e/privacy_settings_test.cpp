// Settings as a player uses them, with taps on the real buttons: the privacy switch follows and sets
// the question's answer, "Delete my data" leaves nothing of the recording and the progress where it
// was (or, chosen too, starts it again), and the text size and motion choices reach the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "boot/shown_taps.h"
#include "castle/castle_screen.h"
#include "data/accessibility_options.h"
#include "data/game_data_manager.h"
#include "data/privacy_consent.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/ui/text.h"
#include "screens/lobby/main_screen.h"
#include "screens/ui_manager.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class PrivacySettings : public ::testing::Test {
  protected:
    PrivacySettings() {
        runner.input().SetScreenSize({1080, 1920});
        WaitForLaunchAds(runner);  // the launch's advertisement comes and goes, the first events written
    }
    // Taps the shown `name` anywhere on screen.
    bool Tap(const char* name) {
        for (GameObject* root : runner.scene().RootObjects())
            if (TapShown(runner, root, name)) return true;
        return false;
    }
    bool Shown(const char* name) {
        for (GameObject* root : runner.scene().RootObjects())
            if (FindShown(root->transform(), name)) return true;
        return false;
    }

    ps::test::TempDir dir;
    HeadlessRunner runner{1234};
    Settings settings;
    MemoryPreferences preferences;
    GameScene game{runner.engine(),
                   settings,
                   preferences,
                   {.dirs = UserDirs(dir.Path()), .assetsDir = ResolveAssetsDir()}};
};

TEST_F(PrivacySettings, TheSwitchIsTheAnswerAndDeletingKeepsTheProgress) {
    GameDataManager::Instance()->ReachLevel(7);
    ASSERT_TRUE(fs::exists(dir / "events.jsonl"));
    ASSERT_TRUE(game.OpenLobbyScreen("privacy"));
    runner.Step(5);
    EXPECT_TRUE(Shown("ShareOn")) << "recording is allowed";
    ASSERT_TRUE(Tap("ShareOn"));
    EXPECT_EQ(preferences.GetString("PrivacyConsent"), "denied");
    EXPECT_TRUE(Shown("ShareOff"));

    ASSERT_TRUE(Tap("DeleteMyData"));
    EXPECT_TRUE(Shown("ResetProgressOff")) << "the progress is kept unless asked";
    EXPECT_FALSE(Shown("Warning"));
    ASSERT_TRUE(Tap("Delete"));
    EXPECT_TRUE(Shown("Deleted"));
    EXPECT_FALSE(Shown("Progress"));
    for (const char* file : {"events.jsonl", "install_id", "attribution.json", "remote_config.json"})
        EXPECT_FALSE(fs::exists(dir / file)) << file;
    EXPECT_EQ(GameDataManager::Instance()->GetLevel(), 7);
    ASSERT_TRUE(Tap("OK"));
    EXPECT_FALSE(Shown("DeleteData"));
    EXPECT_TRUE(Shown("PrivacyPanel"));
}

TEST_F(PrivacySettings, DeletingWithTheProgressStartsAgainFromLevelOne) {
    GameDataManager* data = GameDataManager::Instance();
    data->AddGold(5000);
    data->ReachLevel(8);
    data->MuteMusic(true);
    UIManager* ui = UIManager::Instance();
    ui->ShowCastleMap();  // the castle screen is built and played once
    runner.RunFor(2.0f);
    ASSERT_TRUE(preferences.HasKey("CastleData"));
    const CastleScreen* played = CastleScreen::Instance();
    ASSERT_TRUE(played && played->started());
    ui->BackToStart(false);  // the lobby unlocks the castle from level index 5 on
    runner.RunFor(1.0f);
    ASSERT_TRUE(ui->mainScreen->castleUnlocked());

    ASSERT_TRUE(game.OpenLobbyScreen("privacy"));
    runner.Step(5);
    ASSERT_TRUE(Tap("DeleteMyData"));
    ASSERT_TRUE(Tap("ResetProgressOff"));
    EXPECT_TRUE(Shown("Warning")) << "the player is told what goes";
    ASSERT_TRUE(Tap("Delete"));
    EXPECT_TRUE(Shown("Progress"));
    EXPECT_EQ(data->GetLevel(), 0);
    EXPECT_EQ(data->PlayerGold(), 0);
    EXPECT_FALSE(data->CanPlayMusic()) << "the player's switches stay";
    EXPECT_FALSE(preferences.HasKey("CastleData"));
    EXPECT_TRUE(data->isCastleTutorial);
    EXPECT_FALSE(ui->mainScreen->castleUnlocked());
    EXPECT_FALSE(fs::exists(dir / "events.jsonl"));

    // The castle screen is a new one, playing the new save.
    ASSERT_TRUE(Tap("OK"));
    ui->ShowCastleMap();
    runner.RunFor(2.0f);
    EXPECT_NE(CastleScreen::Instance(), played);
    ASSERT_TRUE(preferences.HasKey("CastleData"));
    EXPECT_NE(preferences.GetString("CastleData").find(R"({"id":"1","isLock":true)"), std::string::npos)
        << preferences.GetString("CastleData");
}

TEST_F(PrivacySettings, TextSizeAndMotionAreKeptAndTheTextsFollow) {
    ASSERT_TRUE(game.OpenLobbyScreen("settings"));
    runner.Step(5);
    const auto& options = runner.engine().container().Resolve<AccessibilityOptions>();
    for (int expected : {125, 150, 100}) {
        ASSERT_TRUE(Tap("TextSizeValue"));
        EXPECT_EQ(options.TextSizePercent(), expected);
        EXPECT_FLOAT_EQ(ui::Text::TextScale(), static_cast<float>(expected) / 100);
        EXPECT_EQ(preferences.GetInt("TextSize"), expected);
    }
    ASSERT_TRUE(Tap("ReducedMotionOff"));
    EXPECT_TRUE(ReducedMotion(runner.engine()));
    EXPECT_EQ(preferences.GetInt("ReducedMotion"), 1);
    EXPECT_TRUE(Shown("ReducedMotionOn"));
}

}  // namespace
}  // namespace ps
