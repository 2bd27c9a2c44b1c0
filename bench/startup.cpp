// Start-up to the first frame, as whole processes: `powerspire --frames 1` against the smallest SDL2 +
// SDL2_ttf program showing one frame (bench/reference/minimal_sdl_app), run in turn in the same run so
// their ratio holds on a busy machine. Headless (goal: at most 3 times the minimal program) and, when a
// display is there, in a window (goal: at most 1.2 times). The data directory exists already (one
// warm-up run); "peak_MiB" is the largest resident size of each (goal in a window: at most 16 MiB
// above the minimal program's). Figures are medians over the iterations.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/font_locator.h"
#include "support/temp_dir.h"

using namespace ps;

extern char** environ;

namespace {

struct Outcome {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

/// Runs `args` with its output thrown away; wall time and peak resident size.
Outcome Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Outcome out;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
            out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&files);
    return out;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    if (window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return state.SkipWithError("no display: run under a virtual one (xvfb-run -a)");
    std::string error;
    const auto font = ps::FindDefaultFont(error);
    if (!font) return state.SkipWithError(error.c_str());
    ps::test::TempDir dir;
    std::vector<std::string> game{POWERSPIRE_EXE, "--frames", "1", "--data-dir", dir.Path().string()};
    if (!window) game.insert(game.begin() + 1, "--headless");
    std::vector<std::string> minimal{MINIMAL_SDL_APP_EXE, *font};
    if (window) minimal.insert(minimal.begin() + 1, "--window");
    if (!Spawn(game).ok || !Spawn(minimal).ok) return state.SkipWithError("a warm-up run failed");
    std::vector<double> gameMs, minimalMs, ratio, gamePeak, minimalPeak;
    for (auto _ : state) {
        const Outcome a = Spawn(game);
        const Outcome b = Spawn(minimal);
        if (!a.ok || !b.ok) return state.SkipWithError("a run failed");
        state.SetIterationTime(a.seconds);
        gameMs.push_back(a.seconds * 1e3);
        minimalMs.push_back(b.seconds * 1e3);
        ratio.push_back(a.seconds / b.seconds);
        gamePeak.push_back(a.peakMiB);
        minimalPeak.push_back(b.peakMiB);
    }
    state.counters["game_ms"] = Median(gameMs);
    state.counters["minimal_ms"] = Median(minimalMs);
    state.counters["x_minimal"] = Median(ratio);
    state.counters["game_peak_MiB"] = Median(gamePeak);
    state.counters["minimal_peak_MiB"] = Median(minimalPeak);
    state.SetLabel(window ? "window" : "headless");
}
BENCHMARK(BM_StartUpToFirstFrame)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
