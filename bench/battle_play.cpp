// The battle in the booted game: one frame of the largest catalog level while the hero is in an
// encounter (goal: under 0.5 ms), and headless play of that whole level with its recorded solution
// (goal: at least 500 times real time; the "x_real_time" counter is game seconds per wall second).
// BM_FightFrameDrawn adds the offscreen draw at 540x960 and 1080x1920 and counts heap allocations per
// frame (goal: none). "x_fill" compares with a frame filled with one colour on the same device in the
// same run; "still_us" / "still_x_fill" are the frames whose view stood still (goal at 540x960: 0.8 ms
// and at most 15 times the fill), "moving_us" the frames of a pan or zoom (goal: 1.34 ms);
// "layer_share" is the share of frames that started from the still layer.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <sstream>

#include "app/autoplay.h"
#include "battle/controllers/character.h"
#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "checks/play/level_replay.h"
#include "data/catalog_files.h"
#include "model/level_solution_file.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "support/temp_dir.h"

#include <stdlib.h>

#include <chrono>

#include "counting_new.h"

using namespace ps;

namespace {

struct LargestLevel {
    int index = -1;
    RecordedSolution solution;
};

// The catalog level with the most objects that has a recorded solution.
std::optional<LargestLevel> FindLargestLevel() {
    GameDataAssets catalog;
    LoadCatalogFiles(catalog, ps::ResolveAssetsDir() / "catalog");
    std::optional<LargestLevel> best;
    size_t bestSize = 0;
    for (size_t i = 0; i < catalog.gameData.Levels.size(); ++i) {
        const size_t size = CountLevelObjects(catalog.gameData.Levels[i]);
        if (best && size <= bestSize) continue;
        if (auto solution = BuiltInSolution(static_cast<int>(i))) {
            best = LargestLevel{static_cast<int>(i), std::move(*solution)};
            bestSize = size;
        }
    }
    return best;
}

// A booted game on a headless runner, fresh for each play.
struct Game {
    explicit Game(const std::filesystem::path& dataDir)
        : scene(runner.engine(), settings, preferences,
                {.dirs = ps::UserDirs(dataDir), .assetsDir = ps::ResolveAssetsDir()}) {}

    ps::HeadlessRunner runner;
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    GameScene scene;
    std::unique_ptr<ps::HeadlessRenderBackend> render;  // drawn frames only; goes before the engine
};

void Prepare() {
    ::setenv("POWERSPIRE_ADS_LOAD_SECONDS", "0.1", 0);
    ps::log::SetLevel(ps::log::Level::Error);
}

bool InEncounter() {
    const Character* hero = GameManager::Character();
    return hero && !(hero->Dragable() && !hero->Interacting()) && !GameManager::GameWin().has_value();
}

// Frames of encounters, drawn offscreen at `width` x `height` when width > 0.
void RunFightFrames(benchmark::State& state, int width, int height) {
    Prepare();
    const auto level = FindLargestLevel();
    if (!level) return state.SkipWithError("no catalog level with a recorded solution");
    ps::test::TempDir dir;
    std::unique_ptr<Game> game;
    std::unique_ptr<RecordedPlay> play;
    std::string error;
    // Brings the game to the start of the next encounter, starting the level again when it is over.
    auto nextEncounter = [&]() -> bool {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (play && play->FinishEncounter() && play->ReleaseNextDrop()) return true;
            play.reset();
            game.reset();
            game = std::make_unique<Game>(dir.Path());
            if (width > 0) {
                game->render = ps::HeadlessRenderBackend::Create(game->runner.engine(),
                                                                 {.width = width, .height = height}, error);
                if (!game->render) return false;
            }
            play = std::make_unique<RecordedPlay>(game->runner, game->scene, level->solution);
            if (play->Start(level->index) && play->ReleaseNextDrop()) return true;
        }
        return false;
    };
    if (!nextEncounter())
        return state.SkipWithError(error.empty() ? play->Result().message.c_str() : error.c_str());
    game->runner.Step(3);  // warm the text cache and the buffers
    long long frames = 0, allocations = 0, stillFrames = 0, layerFrames = 0;
    double frameSeconds = 0, stillSeconds = 0;
    // Where the view was in the last frame: a frame whose view is where it was is a still one.
    auto view = [&game] {
        const ps::Camera* camera = ps::Camera::MainOf(game->runner.scene());
        return camera ? ps::Vector3(camera->transform().position().x, camera->transform().position().y,
                                    camera->orthographicSize())
                      : ps::Vector3{};
    };
    ps::Vector3 lastView = view();
    for (auto _ : state) {
        const long long before = tThreadAllocations;  // the frame thread's own, whatever workers do
        const auto start = std::chrono::steady_clock::now();
        game->runner.Step(1);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frameSeconds += seconds;
        // The frame that ends a level reports the end (analytics, the record): not a fight frame's work.
        const Level* loaded = GameManager::LoadedLevel();
        const bool ended = GameManager::GameWin().has_value() || (loaded && loaded->Cleared());
        if (!ended) allocations += tThreadAllocations - before;
        ++frames;
        const ps::Vector3 nowView = view();
        if (nowView == lastView) {
            ++stillFrames;
            stillSeconds += seconds;
        }
        lastView = nowView;
        if (game->render && game->render->renderer().fromLayerLastFrame() > 0) ++layerFrames;
        if (!InEncounter()) {
            state.PauseTiming();
            const bool more = nextEncounter();
            if (more) game->runner.Step(3);
            lastView = view();
            state.ResumeTiming();
            if (!more) return state.SkipWithError(play->Result().message.c_str());
        }
    }
    state.counters["level"] = level->index;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetItemsProcessed(frames);
    if (width > 0 && game) {
        // The yardstick of the same run: a frame that only fills the device with one colour.
        ps::RenderDevice& device = game->render->device();
        constexpr int kFills = 200;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFills; ++i) {
            device.Begin(ps::Color::Hex(0x5EB8F2));
            device.End();
        }
        const double fill =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFills;
        state.counters["fill_us"] = fill * 1e6;
        state.counters["x_fill"] = frameSeconds / static_cast<double>(frames) / fill;
        // Frames whose view stood still, and the rest (the camera panning or zooming).
        const long long moving = frames - stillFrames;
        state.counters["still_share"] = static_cast<double>(stillFrames) / static_cast<double>(frames);
        state.counters["layer_share"] = static_cast<double>(layerFrames) / static_cast<double>(frames);
        if (stillFrames > 0) {
            state.counters["still_us"] = stillSeconds / static_cast<double>(stillFrames) * 1e6;
            state.counters["still_x_fill"] = stillSeconds / static_cast<double>(stillFrames) / fill;
        }
        if (moving > 0)
            state.counters["moving_us"] = (frameSeconds - stillSeconds) / static_cast<double>(moving) * 1e6;
    }
}

void BM_FightFrame(benchmark::State& state) {
    RunFightFrames(state, 0, 0);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

void BM_FightFrameDrawn(benchmark::State& state) {
    RunFightFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_FightFrameDrawn)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

void BM_PlayWholeLevel(benchmark::State& state) {
    Prepare();
    const auto level = FindLargestLevel();
    if (!level) return state.SkipWithError("no catalog level with a recorded solution");
    ps::test::TempDir dir;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(dir.Path());
        state.ResumeTiming();
        const ReplayResult result =
            PlayRecordedSolution(game->runner, game->scene, level->index, level->solution);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (result.outcome != ReplayOutcome::Won) return state.SkipWithError(result.message.c_str());
        gameSeconds += result.secondsPlayed;
    }
    state.counters["level"] = level->index;
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayWholeLevel)->Unit(benchmark::kMillisecond);

// What `powerspire --headless --autoplay 50 --seed 7` does, in process: the next 50 levels from a new
// player through the real screens (goal: at least 1,000 times real time).
void BM_Autoplay50Levels(benchmark::State& state) {
    Prepare();
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ps::test::TempDir dir;
        ps::HeadlessRunner runner(7);
        runner.input().SetScreenSize({1080, 1920});
        ps::Settings settings;
        ps::MemoryPreferences preferences;
        auto scene = std::make_unique<GameScene>(
            runner.engine(), settings, preferences,
            GameSceneOptions{.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        std::ostringstream out;
        state.ResumeTiming();
        const int code = RunAutoplay(runner, 50, out);
        state.PauseTiming();
        gameSeconds += runner.time().unscaledTime;
        scene.reset();
        state.ResumeTiming();
        if (code != 0) return state.SkipWithError(out.str().c_str());
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Autoplay50Levels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
