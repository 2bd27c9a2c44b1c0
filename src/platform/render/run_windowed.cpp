// The desktop frame loop: one frame per pass, paced to the engine's target frame rate.
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/engine.h"
#include "platform/render/frame_limiter.h"
#include "platform/render/frame_stats.h"
#include "platform/render/window_backend.h"

namespace ps {

namespace {

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    std::string error;
    auto backend = WindowBackend::Create(engine, options, error);
    if (!backend) {
        std::fprintf(stderr, "powerspire: %s\n", error.c_str());
        return 1;
    }
    return RunWindowed(engine, *backend, options);
}

int RunWindowed(Engine& engine, WindowBackend& window, const WindowOptions& options) {
    std::string error;
    WindowBackend* backend = &window;
    const bool screenshot = options.frames > 0 && !options.screenshotPath.empty();
    FrameLimiter limiter;
    limiter.SetVsyncRefresh(backend->device().VsyncRefresh());
    // Over budget: a frame the player sees as late (more than 1.2 frame periods between two frames).
    const double budget = 1.2 * limiter.Period(engine.time().targetFrameRate);
    FrameStats frames(budget), work(budget);
    double last = Seconds();
    for (int frame = 1;; ++frame) {
        const bool open = backend->PumpEvents();
        const double now = Seconds();
        const float dt = static_cast<float>(now - last);
        if (frame > 1) frames.Add(now - last);
        last = now;
        const bool lastFrame = options.frames > 0 && frame >= options.frames;
        if (lastFrame && screenshot) backend->device().CaptureOnEnd(options.screenshotPath);
        engine.RunFrame(frame == 1 ? 0.0f : dt);
        const double done = Seconds();
        work.Add(done - now);
        // The frame after a close request has run, so the game has seen it.
        if (lastFrame || !open || engine.quitRequested()) break;
        std::this_thread::sleep_for(
            std::chrono::duration<double>(limiter.SleepSeconds(done, engine.time().targetFrameRate)));
    }
    if (options.frameStats) {
        std::printf("%s\n%s\n", frames.Summary("frame-stats: interval").c_str(),
                    work.Summary("frame-stats: work").c_str());
        std::fflush(stdout);
    }
    if (screenshot && !backend->device().CaptureSucceeded(error)) {
        std::fprintf(stderr, "powerspire: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace ps
