#include "game_loop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"

namespace ps {

namespace {

std::atomic<bool> gQuitSignal{false};

extern "C" void OnQuitSignal(int) {
    gQuitSignal.store(true);
}

constexpr double kMaxExitGraceSeconds = 300;

}  // namespace

void RegisterExitGrace(ps::Settings& settings) {
    settings.RegisterDefault(kExitGraceSetting, ps::ExitGrace::kDefaultSeconds);
}

void FinishInFlightWork(ps::Engine& engine, const ps::Settings& settings) {
    double seconds = settings.GetDouble(kExitGraceSetting, ps::ExitGrace::kDefaultSeconds);
    if (!(seconds >= 0 && seconds <= kMaxExitGraceSeconds)) {
        const double used =
            seconds > kMaxExitGraceSeconds ? kMaxExitGraceSeconds : ps::ExitGrace::kDefaultSeconds;
        std::ostringstream text;
        text << kExitGraceSetting << " " << seconds << " is not a time from 0 to 300 seconds; " << used
             << " s are used";
        ps::log::Warning(text.str());
        seconds = used;
    }
    engine.exitGrace().Finish(engine, seconds);
}

void InstallQuitSignals(ps::Engine&) {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

void ForwardQuitSignal(ps::Engine& engine) {
    if (gQuitSignal.exchange(false)) engine.input().FeedQuit();
}

void RunFrames(ps::Engine& engine, int64_t frames) {
    for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
        ForwardQuitSignal(engine);
        engine.RunFrame(1.0f / 60.0f);
    }
}

void RunUntilQuit(ps::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    while (!engine.quitRequested()) {
        ForwardQuitSignal(engine);
        const int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
        next += std::chrono::nanoseconds(1'000'000'000LL / fps);
        const auto now = Clock::now();
        if (next < now) next = now;  // fell behind: do not try to catch up
        std::this_thread::sleep_until(next);
        const auto start = Clock::now();
        engine.RunFrame(std::chrono::duration<float>(start - last).count());
        last = start;
    }
}

}  // namespace ps
