// Plays every catalog level with its recorded solution through the real pointer path: press on the
// hero, drag over the floor, release, and wait for the encounter, until the level is won.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "battle/controllers/camera_controller.h"
#include "boot/game_scene.h"
#include "checks/play/level_fit.h"
#include "checks/play/level_replay.h"
#include "data/catalog_files.h"
#include "model/documents.h"
#include "model/level_solution_file.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

/// Every level of the built-in catalog, so a new level is played as soon as it is added.
int CatalogLevelCount() {
    const auto catalog =
        Data::Config::ReadGameData(ReadCatalogText(ps::ResolveAssetsDir() / "catalog", kLevelCatalogFile));
    return static_cast<int>(catalog.Levels.size());
}

RecordedSolution ReadSolution(int level) {
    return BuiltInSolution(level).value_or(RecordedSolution{});
}

class LevelReplay : public ::testing::TestWithParam<int> {
  protected:
    ps::test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::TempDir dir;
    ps::HeadlessRunner runner{1234};
    ps::Settings settings;
    ps::MemoryPreferences preferences;
};

TEST_P(LevelReplay, TheRecordedSolutionWinsThroughRealDrags) {
    const int index = GetParam();
    const RecordedSolution solution = ReadSolution(index);
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    const ReplayResult result = PlayRecordedSolution(runner, game, index, solution);
    EXPECT_EQ(result.outcome, ReplayOutcome::Won)
        << "level " << index << " " << ReplayOutcomeName(result.outcome) << ": " << result.message;
    EXPECT_EQ(result.dropsPlayed, solution.drops.size()) << "level " << index;
    for (const std::string& mismatch : result.powerMismatches)
        ADD_FAILURE() << "level " << index << ": " << mismatch;
    for (const std::string& hidden : result.offScreen) ADD_FAILURE() << "level " << index << ": " << hidden;
}

class LevelFit : public LevelReplay {};

// The fit check sees what a camera left at the scene's framing would cut off.
TEST_F(LevelFit, AnUnframedTwoTowerLevelIsReportedByPath) {
    const RecordedSolution solution = ReadSolution(20);
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    RecordedPlay play(runner, game, solution);
    ASSERT_TRUE(play.Start(20));
    EXPECT_TRUE(CheckLoadedLevelFit(20).empty()) << "framed: everything can be seen";

    CameraController& camera = *CameraController::Instance();
    camera.FrameLevel(camera.PosStart(), 20.0f * 16 / 9 / 2);  // the scene's camera, 20 units across
    const std::vector<CatalogProblem> problems = CheckLoadedLevelFit(20);
    const auto named = [&](const std::string& path, const std::string& what) {
        return std::any_of(problems.begin(), problems.end(), [&](const CatalogProblem& p) {
            return p.path == path && p.what.find(what) != std::string::npos;
        });
    };
    EXPECT_TRUE(named("Levels[20].Towers[1].Floors[0].floorChilds[1].Objs[0] label \"5\"",
                      "lies outside the view at the start stop"));
    EXPECT_TRUE(named("Levels[20].Towers[1].Floors[2]", "outside the view"));
    for (const CatalogProblem& p : problems) EXPECT_EQ(p.level, 20);
}

INSTANTIATE_TEST_SUITE_P(Catalog, LevelReplay, ::testing::Range(0, CatalogLevelCount()));

}  // namespace
