// A played level leaves its advertisement and mission reports, mapped for both services, in the
// event log of the data directory.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "boot/game_scene.h"
#include "checks/play/level_replay.h"
#include "data/game_data_manager.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

// Plays a recorded level that is unlocked with a rewarded advertisement, then checks which event
// names the game wrote to its log. The log is read as one JSON object per line; blank lines are
// skipped, and a line without a name throws. Names go into a set, so repeats and order don't
// matter.
std::set<std::string> EventNames(const std::filesystem::path& file) {
    std::set<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.insert(nlohmann::json::parse(line).at("name").get<std::string>());
    return names;
}

TEST(EventsLog, ALevelPaidWithARewardedAdLeavesItsReportsForBothServices) {
    ps::test::ScopedEnv fill{"POWERSPIRE_ADS_FILL", "1"};
    ps::test::ScopedEnv quickAds{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::TempDir dir;
    ps::HeadlessRunner runner{1234};
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    {
        GameScene game(runner.engine(), settings, preferences,
                       {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        runner.RunFor(1.0f);  // the analytics start-up joins the tracking fan-out
        const RecordedSolution solution = BuiltInSolution(12).value_or(RecordedSolution{});
        ASSERT_TRUE(solution.unlock) << "level 12 is unlocked with a rewarded advertisement";
        const ReplayResult result = PlayRecordedSolution(runner, game, 12, solution);
        ASSERT_EQ(result.outcome, ReplayOutcome::Won) << result.message;
    }
    const auto names = EventNames(dir / "events.jsonl");
    for (const char* name : {"af_ad_start", "fb_ad_start", "af_ad_complete", "fb_ad_complete",
                             "af_mission_end", "fb_mission_end"})
        EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
