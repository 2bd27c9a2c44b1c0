// Autoplay plays the next levels through the real screens and saves as in play, with or without
// advertisements to show.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "data/game_data_manager.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

// The parameter is the text put into POWERSPIRE_ADS_FILL, so each test below runs once for each
// value listed at the end.
class Autoplay : public ::testing::TestWithParam<const char*> {};

TEST_P(Autoplay, ThreeLevelsFromTheLobbyLeaveTheSavedLevelAtThree) {
    ps::test::ScopedEnv fill{"POWERSPIRE_ADS_FILL", GetParam()};
    ps::test::ScopedEnv quickAds{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::TempDir dir;
    ps::HeadlessRunner runner{7};
    runner.input().SetScreenSize({1080, 1920});
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    std::ostringstream out;
    {
        GameScene game(runner.engine(), settings, preferences,
                       {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        ASSERT_EQ(RunAutoplay(runner, 3, out), 0) << out.str();
    }
    EXPECT_EQ(out.str(), "level 1: won, gold 50\nlevel 2: won, gold 110\nlevel 3: won, gold 180\n");
    const auto record = nlohmann::ordered_json::parse(preferences.GetString("PlayerData", "{}"));
    EXPECT_EQ(record.at("level"), 3);
    EXPECT_EQ(record.at("Gold"), 180);
}

TEST_P(Autoplay, TheCastleMapAfterTheFifthLevelGetsAFloorBoughtAndOneGoldTick) {
    ps::test::ScopedEnv fill{"POWERSPIRE_ADS_FILL", GetParam()};
    ps::test::ScopedEnv quickAds{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::TempDir dir;
    ps::HeadlessRunner runner{7};
    runner.input().SetScreenSize({1080, 1920});
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    std::ostringstream out;
    ps::log::Capture log;
    {
        GameScene game(runner.engine(), settings, preferences,
                       {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        ASSERT_EQ(RunAutoplay(runner, 6, out), 0) << out.str();
        // The game scene makes every singleton before anything asks for one: none is made on first use.
        EXPECT_FALSE(GameDataManager::IsTemporaryInstance());
        EXPECT_FALSE(GameManager::IsTemporaryInstance());
        for (const ps::GameObject* root : runner.scene().RootObjects())
            EXPECT_EQ(root->name.rfind("Temp Instance of ", 0), std::string::npos) << root->name;
    }
    EXPECT_EQ(log.Count(ps::log::Level::Warning, "a temporary one is created"), 0);
    EXPECT_NE(out.str().find(
                  "level 5: won, gold 350\ncastle 1: floor 1 unlocked, gold tick +0, gold 150\nlevel 6: won"),
              std::string::npos)
        << out.str();
    EXPECT_NE(preferences.GetString("CastleData").find(R"({"id":"1","isLock":false,)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AdFill, Autoplay, ::testing::Values("1", "0"));

}  // namespace
