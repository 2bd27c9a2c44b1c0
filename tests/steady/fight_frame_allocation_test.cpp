// A fight frame allocates nothing once the game has played a level: the largest catalog level with a
// recorded solution is played once to warm up, then again on a fresh game while every heap
// allocation of its encounter frames is counted. This program replaces the global operator new.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>

#include "app/game_scene.h"
#include "app/level_replay.h"
#include "battle/controllers/character.h"
#include "battle/session/game_manager.h"
#include "data/catalog_files.h"
#include "model/level_solution_file.h"
#include "platform/base/data_dir.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/core/headless_runner.h"
#include "platform/services/memory_preferences.h"
#include "support/temp_dir.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return ::operator new(size, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace ps;

struct LevelToPlay {
    int index = -1;
    RecordedSolution solution;
};

size_t CountObjects(const Level& level) {
    size_t n = level.boss.hasBoss ? 1 : 0;
    for (const Tower& t : level.Towers)
        for (const Floor& f : t.Floors) {
            n += f.Objs.size();
            for (const Floor& c : f.floorChilds) n += c.Objs.size();
        }
    return n;
}

std::optional<LevelToPlay> LargestRecordedLevel() {
    GameDataAssets catalog;
    LoadCatalogFiles(catalog, ResolveAssetsDir() / "catalog");
    std::optional<LevelToPlay> best;
    size_t bestSize = 0;
    for (size_t i = 0; i < catalog.gameData.Levels.size(); ++i) {
        const size_t size = CountObjects(catalog.gameData.Levels[i]);
        if (best && size <= bestSize) continue;
        std::ifstream in(ResolveAssetsDir() / "solutions" / SolutionFileName(static_cast<int32_t>(i)));
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        best = LevelToPlay{static_cast<int>(i), ReadRecordedSolution(text.str())};
        bestSize = size;
    }
    return best;
}

struct Game {
    explicit Game(const std::filesystem::path& dataDir)
        : scene(runner.engine(), settings, preferences,
                {.dataDir = dataDir, .assetsDir = ResolveAssetsDir()}) {}
    HeadlessRunner runner;
    Settings settings;
    MemoryPreferences preferences;
    GameScene scene;
};

bool InEncounter() {
    const Character* hero = GameManager::Character();
    return hero && !(hero->Dragable() && !hero->Interacting()) && !GameManager::GameWin().has_value();
}

// Plays the whole level; returns the allocations of its encounter frames and counts those frames.
long long PlayCounting(const std::filesystem::path& dataDir, const LevelToPlay& level, long long& frames) {
    Game game(dataDir);
    RecordedPlay play(game.runner, game.scene, level.solution);
    EXPECT_TRUE(play.Start(level.index)) << play.Result().message;
    long long allocations = 0;
    frames = 0;
    while (play.DropsLeft() && play.ReleaseNextDrop()) {
        while (InEncounter()) {
            const long long before = gAllocations.load();
            game.runner.Step(1);
            allocations += gAllocations.load() - before;
            ++frames;
        }
        if (!play.FinishEncounter()) break;
    }
    EXPECT_EQ(play.Finish().outcome, ReplayOutcome::Won) << play.Result().message;
    return allocations;
}

TEST(FightFrameAllocation, ASecondPlayOfALevelAllocatesInNoEncounterFrame) {
    ::setenv("POWERSPIRE_ADS_LOAD_SECONDS", "0.1", 0);
    // Every load fills: a failed load's error texts are made when it fails.
    ::setenv("POWERSPIRE_ADS_FILL", "1", 1);
    ::setenv("POWERSPIRE_ADS_LOAD_FAILURE_RATE", "0", 1);
    log::SetLevel(log::Level::Error);
    const auto level = LargestRecordedLevel();
    ASSERT_TRUE(level);
    test::TempDir dir;
    long long frames = 0;
    PlayCounting(dir.Path(), *level, frames);  // the first play of the run fills what is kept for good
    const long long allocations = PlayCounting(dir.Path(), *level, frames);
    EXPECT_GT(frames, 100);
    EXPECT_EQ(allocations, 0) << "over " << frames << " encounter frames of level " << level->index;
}

}  // namespace
