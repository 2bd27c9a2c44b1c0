// The desktop frame loop: one frame per pass, paced to the engine's target frame rate.
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/render/frame_limiter.h"
#include "platform/render/window_backend.h"

namespace ps {

namespace {

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    std::string error;
    auto backend = WindowBackend::Create(engine, options, error);
    if (!backend) {
        std::fprintf(stderr, "powerspire: %s\n", error.c_str());
        return 1;
    }
    const bool screenshot = options.frames > 0 && !options.screenshotPath.empty();
    FrameLimiter limiter;
    double last = Seconds();
    for (int frame = 1;; ++frame) {
        const bool open = backend->PumpEvents();
        const double now = Seconds();
        const float dt = static_cast<float>(now - last);
        last = now;
        const bool lastFrame = options.frames > 0 && frame >= options.frames;
        if (lastFrame && screenshot) backend->device().CaptureOnEnd(options.screenshotPath);
        engine.RunFrame(frame == 1 ? 0.0f : dt);
        // The frame after a close request has run, so the game has seen it.
        if (lastFrame || !open || engine.quitRequested()) break;
        SDL_Delay(limiter.SleepMillis(Seconds(), engine.time().targetFrameRate));
    }
    if (screenshot && !backend->device().CaptureSucceeded(error)) {
        std::fprintf(stderr, "powerspire: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace ps
