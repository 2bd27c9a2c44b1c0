#include <gtest/gtest.h>

#include "boot/game_scene.h"
#include "platform/core/engine.h"
#include "platform/files/data_dir.h"
#include "platform/services/sqlite_preferences.h"
#include "platform/settings/settings.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

TEST(GameBoot, AFirstStartStoresTheTutorialFlagAndTheSessionButNoPlayerRecord) {
    ps::test::TempDir dir;
    {
        ps::Settings settings(dir / "settings.json");
        ps::SqlitePreferences preferences(dir.Path());
        ps::Engine engine;
        GameScene game(engine, settings, preferences,
                       {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        for (int i = 0; i < 300; ++i) engine.RunFrame(1 / 60.f);
    }
    ps::SqlitePreferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("CastleTutorial", 0), 1);
    EXPECT_FALSE(reopened.HasKey("PlayerData"));
    EXPECT_EQ(reopened.GetInt("af_session", 0), 1);
}

TEST(GameBoot, TheSessionCounterGrowsAcrossStarts) {
    ps::test::TempDir dir;
    for (int run = 0; run < 2; ++run) {
        ps::Settings settings(dir / "settings.json");
        ps::SqlitePreferences preferences(dir.Path());
        ps::Engine engine;
        GameScene game(engine, settings, preferences,
                       {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        for (int i = 0; i < 5; ++i) engine.RunFrame(1 / 60.f);
    }
    ps::SqlitePreferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("af_session", 0), 2);
}

}  // namespace
