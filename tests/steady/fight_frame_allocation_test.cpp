// A fight frame allocates nothing once the game has played a level: each level (the largest catalog
// level with a recorded solution, and the first twenty recorded ones, which bring bosses, bonus
// levels, traps and banner refreshes) is played once to warm up, then again on a fresh game while
// every heap allocation of its encounter frames is counted. This program replaces the global
// operator new.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "battle/controllers/character.h"
#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "checks/play/level_replay.h"
#include "data/catalog_files.h"
#include "model/level_solution_file.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "support/temp_dir.h"

namespace {
std::atomic<long long> gAllocations{0};
// Only the thread that runs the frames counts: a worker reading a fetched document meanwhile is not
// part of the frame.
thread_local bool tCounting = false;
}  // namespace

void* operator new(std::size_t size) {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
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

// The largest catalog level with a recorded solution, then the first `firstCount` recorded ones.
std::vector<LevelToPlay> LevelsToPlay(size_t firstCount) {
    GameDataAssets catalog;
    LoadCatalogFiles(catalog, ResolveAssetsDir() / "catalog");
    std::vector<LevelToPlay> levels(1);
    size_t largest = 0;
    for (size_t i = 0; i < catalog.gameData.Levels.size(); ++i) {
        auto solution = BuiltInSolution(static_cast<int>(i));
        if (!solution) continue;
        LevelToPlay level{static_cast<int>(i), std::move(*solution)};
        const size_t size = CountLevelObjects(catalog.gameData.Levels[i]);
        if (levels[0].index < 0 || size > largest) {
            largest = size;
            levels[0] = level;
        }
        if (levels.size() <= firstCount) levels.push_back(std::move(level));
    }
    if (levels[0].index < 0) levels.clear();
    return levels;
}

struct Game {
    explicit Game(const std::filesystem::path& dataDir)
        : scene(runner.engine(), settings, preferences,
                {.dirs = ps::UserDirs(dataDir), .assetsDir = ResolveAssetsDir()}) {}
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
            tCounting = true;
            game.runner.Step(1);
            tCounting = false;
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
    const std::vector<LevelToPlay> levels = LevelsToPlay(20);
    ASSERT_FALSE(levels.empty());
    test::TempDir dir;
    for (const LevelToPlay& level : levels) {
        long long frames = 0;
        PlayCounting(dir.Path(), level, frames);  // the first play fills what is kept for good
        const long long allocations = PlayCounting(dir.Path(), level, frames);
        EXPECT_GT(frames, 20) << "level " << level.index;
        EXPECT_EQ(allocations, 0) << "over " << frames << " encounter frames of level " << level.index;
    }
}

}  // namespace
