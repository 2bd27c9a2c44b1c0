// Start-up, as whole processes: `powerspire --frames 1` against the smallest SDL2 + SDL2_ttf program
// showing one frame (bench/reference/minimal_sdl_app), run in turn in the same run so their ratio holds
// on a busy machine. "x_minimal" is the whole run (start to exit), "frame_x_minimal" start to the first
// frame shown. Goals: headless at most 2 times the minimal program; in a window the first frame at most
// 1.0 times and the whole run at most 1.2 times the minimal window (which shows its frame through SDL's
// renderer, OpenGL and all), and on a display without a GPU a peak of at most 64 MiB and no OpenGL
// driver loaded ("no_libLLVM" 1: read in /proc/PID/maps while the game runs a second of frames). The
// data directory exists already (one warm-up run). Figures are medians over the iterations.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/font_locator.h"
#include "support/opengl_maps.h"
#include "support/temp_dir.h"

using namespace ps;

extern char** environ;

namespace {

struct Outcome {
    double seconds = 0;       // start to exit
    double frameSeconds = 0;  // start to the line that says the first frame is shown
    double peakMiB = 0;
    bool ok = false;
};

/// Runs `args` with its output read through a pipe; wall time to exit and to the first line holding
/// `frameShown` (the whole run when none does), and peak resident size.
Outcome Spawn(const std::vector<std::string>& args, const std::string& frameShown) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], 1);
    posix_spawn_file_actions_adddup2(&files, fds[1], 2);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    auto since = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    Outcome out;
    const bool spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0;
    close(fds[1]);
    posix_spawn_file_actions_destroy(&files);
    std::string seen;
    char buffer[4096];
    for (ssize_t n; spawned && (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        if (out.frameSeconds > 0) continue;
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find(frameShown) != std::string::npos) out.frameSeconds = since();
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (spawned && wait4(pid, &status, 0, &usage) == pid) {
        out.seconds = since();
        if (out.frameSeconds == 0) out.frameSeconds = out.seconds;
        out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return out;
}

/// Runs the windowed game for a second of frames and reads its /proc maps while it runs: true when
/// no OpenGL driver (libLLVM, a Mesa DRI driver, libGL) was ever mapped.
bool NoOpenGlDriver(std::vector<std::string> game) {
    game[2] = "60";  // --frames
    std::vector<char*> argv;
    argv.reserve(game.size() + 1);
    for (const std::string& a : game) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    bool clean = spawned;
    for (int status = 0; spawned;) {
        if (!ps::test::OpenGlDriverMapped(pid).empty()) clean = false;
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        usleep(10000);
    }
    return clean;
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
    // The game logs this line right after its last frame; the minimal program prints it once presented.
    const std::string gameShown = "stopped after 1 frames", minimalShown = "frame shown";
    if (!Spawn(game, gameShown).ok || !Spawn(minimal, minimalShown).ok)
        return state.SkipWithError("a warm-up run failed");
    std::vector<double> gameMs, minimalMs, ratio, gameFrameMs, minimalFrameMs, frameRatio, gamePeak,
        minimalPeak;
    bool clean = true;
    for (auto _ : state) {
        const Outcome a = Spawn(game, gameShown);
        const Outcome b = Spawn(minimal, minimalShown);
        if (!a.ok || !b.ok) return state.SkipWithError("a run failed");
        if (window) clean = clean && NoOpenGlDriver(game);
        state.SetIterationTime(a.seconds);
        gameMs.push_back(a.seconds * 1e3);
        minimalMs.push_back(b.seconds * 1e3);
        ratio.push_back(a.seconds / b.seconds);
        gameFrameMs.push_back(a.frameSeconds * 1e3);
        minimalFrameMs.push_back(b.frameSeconds * 1e3);
        frameRatio.push_back(a.frameSeconds / b.frameSeconds);
        gamePeak.push_back(a.peakMiB);
        minimalPeak.push_back(b.peakMiB);
    }
    state.counters["game_ms"] = Median(gameMs);
    state.counters["minimal_ms"] = Median(minimalMs);
    state.counters["x_minimal"] = Median(ratio);
    state.counters["frame_ms"] = Median(gameFrameMs);
    state.counters["minimal_frame_ms"] = Median(minimalFrameMs);
    state.counters["frame_x_minimal"] = Median(frameRatio);
    if (window) state.counters["no_libLLVM"] = clean ? 1 : 0;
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
