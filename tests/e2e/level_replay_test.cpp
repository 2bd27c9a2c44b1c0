// Plays every catalog level with its recorded solution through the real pointer path: press on the
// hero, drag over the floor, release, and wait for the encounter, until the level is won.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "battle/controllers/camera_controller.h"
#include "battle/controllers/camera_framing.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/game_manager.h"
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
#include "screens/hud/hud_layout.h"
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

class LevelFit : public LevelReplay {
  protected:
    /// Boots the game and starts catalog level `index` as its recorded solution would.
    bool Start(int index) {
        solution = ReadSolution(index);
        game.emplace(runner.engine(), settings, preferences,
                     GameSceneOptions{.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        play.emplace(runner, *game, solution);
        return play->Start(index);
    }
    RecordedSolution solution;
    std::optional<GameScene> game;
    std::optional<RecordedPlay> play;
};

// The fit check sees what a camera left at the scene's framing would cut off.
TEST_F(LevelFit, AnUnframedTwoTowerLevelIsReportedByPath) {
    ASSERT_TRUE(Start(20));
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

// Level 9's four floors: their foundations stand over Power Up, and the check sees them under it
// once the camera stands higher.
TEST_F(LevelFit, AFoundationUnderPowerUpIsReported) {
    ASSERT_TRUE(Start(8));
    EXPECT_TRUE(CheckLoadedLevelFit(8).empty());

    CameraController& camera = *CameraController::Instance();
    const Vector3 at = camera.Position();
    const float size = camera.Size();
    const TowerController* tower = ControllerOf(GameManager::LoadedLevel()->Towers[1]);
    ASSERT_NE(tower, nullptr);
    // The foundation's foot 20 px (of 1920) into the button's top edge, the floors still over it.
    const float powerUpTop = hud_layout::Fraction(hud_layout::kPowerUp).yMax();
    const float y = FoundationRect(*tower).bottom + size - 2 * size * (powerUpTop - 20.0f / 1920);
    camera.FrameLevel({at.x, y, at.z}, size);
    const std::vector<CatalogProblem> problems = CheckLoadedLevelFit(8);
    ASSERT_FALSE(problems.empty());
    for (const CatalogProblem& p : problems)
        EXPECT_TRUE(p.path.ends_with(" foundation") && p.what.find("under Power Up") != std::string::npos)
            << p.path << ": " << p.what;
}

INSTANTIATE_TEST_SUITE_P(Catalog, LevelReplay, ::testing::Range(0, CatalogLevelCount()));

}  // namespace
