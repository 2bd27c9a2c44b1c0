// Testers' tools on the real game scene: console commands, and a recorded session that replays
// headless to the same saved record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/input_recorder.h"
#include "app/input_script_player.h"
#include "battle/controllers/character.h"
#include "battle/controllers/floor_controller.h"
#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "data/game_data_manager.h"
#include "model/level.h"
#include "platform/base/debug_console.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/render/camera.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "screens/ui_manager.h"
#include "screens/widgets/transition_screen.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

// Recording and replay must start from the same seed, or the same input could lead to a different
// game.
constexpr uint32_t kSeed = 99;

ps::Vector2 ScreenOf(const ps::Scene& scene, ps::Vector3 world) {
    const ps::Vector3 p = ps::Camera::MainOf(scene)->WorldToScreenPoint(world);
    return {p.x, p.y};
}

bool Settled() {
    return !TransitionScreen::Instance() || !TransitionScreen::Instance()->IsTransitioning();
}

class TesterTools : public ::testing::Test {
  protected:
    ps::test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::TempDir dir;
};

TEST_F(TesterTools, GoldMayGoBelowZeroAndLevelOneUnloadsThePlayedLevelAndStartsTheFirst) {
    ps::HeadlessRunner runner{kSeed};
    runner.input().SetScreenSize({1080, 1920});
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    runner.Step(3);
    ps::DebugConsole& console = runner.engine().container().Resolve<ps::DebugConsole>();
    ASSERT_EQ(console.commands().size(), 3u) << "level, gold and AppLovin register when they start";
    EXPECT_EQ(console.commands()[0].description, "Play level at [level]");
    EXPECT_EQ(console.commands()[1].description, "Add [gold] gold");
    EXPECT_EQ(console.commands()[2].description, "AppLovin Debugger Debug Commands");

    GameDataManager& data = *GameDataManager::Instance();
    const int gold = data.PlayerGold();
    EXPECT_TRUE(console.Execute("gold -50").ok);
    EXPECT_EQ(data.PlayerGold(), gold - 50);
    EXPECT_EQ(nlohmann::json::parse(preferences.GetString("PlayerData", "{}")).at("Gold"), gold - 50);

    EXPECT_TRUE(console.Execute("level 4").ok);
    ASSERT_TRUE(runner.RunUntil([&] { return GameManager::LoadedLevel() && Settled(); }, 10));
    EXPECT_EQ(GameManager::Instance()->CurrentLevelIndex(), 3);

    EXPECT_TRUE(console.Execute("level 1").ok);
    EXPECT_EQ(data.GetLevel(), 0);
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            return GameManager::LoadedLevel() && GameManager::Instance()->CurrentLevelIndex() == 0 &&
                   Settled();
        },
        10));

    const ps::ConsoleResult outside = console.Execute("level 1000");
    EXPECT_FALSE(outside.ok);
    EXPECT_EQ(data.GetLevel(), 0) << "a level outside the catalog changes nothing";
}

TEST_F(TesterTools, ARecordedSessionReplaysHeadlessToTheSameSavedRecord) {
    const std::string script = (dir / "session.txt").string();
    std::string recorded;
    {
        ps::HeadlessRunner runner{kSeed};
        runner.input().SetScreenSize({1080, 1920});
        ps::Settings settings;
        ps::MemoryPreferences preferences;
        GameScene game(runner.engine(), settings, preferences,
                       {.dirs = ps::UserDirs(dir / "recorded"), .assetsDir = ps::ResolveAssetsDir()});
        ps::InputRecorder recorder(runner.engine(), script);
        ASSERT_TRUE(recorder.ok()) << recorder.error();
        runner.Step(5);
        ASSERT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
        ps::Transform* play = UIManager::Instance()->transform().Find("Screens/MainScreen/Lobby/Play");
        ASSERT_NE(play, nullptr);
        runner.TapAt(ps::ui::RectTransformUtility::LocalPointToScreenPoint(
            ps::ui::EnsureRectTransform(play->gameObject()), {0, 0}));
        ASSERT_TRUE(runner.RunUntil([] { return GameManager::LoadedLevel() && Settled(); }, 10));
        for (int floor = 0; floor < 2; ++floor) {
            Character* hero = GameManager::Character();
            ASSERT_TRUE(runner.RunUntil([&] { return hero->Dragable() && !hero->Interacting(); }, 30));
            runner.RunFor(1.0f);
            auto* target =
                dynamic_cast<FloorController*>(GameManager::LoadedLevel()->Towers.at(1).Floors.at(floor).GO);
            ASSERT_NE(target, nullptr);
            const ps::Vector3 to =
                target->transform().position() + ps::Vector3{0, target->WorldSize().y * 0.5f, 0};
            runner.Drag(ScreenOf(runner.scene(), hero->transform().position() + ps::Vector3{0, 1.0f, 0}),
                        ScreenOf(runner.scene(), to), 12);
        }
        ASSERT_TRUE(runner.RunUntil([] { return GameManager::GameWin().has_value(); }, 30))
            << "level 1 was not won";
        ASSERT_TRUE(runner.RunUntil([&] { return preferences.HasKey("PlayerData"); }, 10));
        runner.RunFor(1.0f);
        recorded = preferences.GetString("PlayerData", "");
    }
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(nlohmann::json::parse(recorded).at("level"), 1);

    ps::InputScriptResult read = ps::ReadInputScript(script);
    ASSERT_TRUE(read) << read.error;
    ASSERT_TRUE(read.script.HasFrames());
    ps::HeadlessRunner runner{kSeed};
    runner.input().SetScreenSize({1080, 1920});
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir / "replayed"), .assetsDir = ps::ResolveAssetsDir()});
    ps::InputScriptPlayer player(runner.engine(), std::move(read.script));
    player.Run(0);
    EXPECT_EQ(preferences.GetString("PlayerData", ""), recorded);
}

}  // namespace
