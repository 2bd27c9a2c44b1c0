#include "platform/core/headless_runner.h"

#include <algorithm>
#include <cmath>

#include "platform/base/random.h"
#include "platform/log/log.h"

namespace ps {

HeadlessRunner::HeadlessRunner(uint32_t seed) {
    Seed(seed);
}

void HeadlessRunner::Seed(uint32_t seed) {
    Random::Shared().Seed(seed);
}

void HeadlessRunner::Step(int frames, float stepDt) {
    for (int i = 0; i < frames; ++i) engine_.RunFrame(stepDt);
}

void HeadlessRunner::RunFor(float seconds, float stepDt) {
    if (!(stepDt > 0)) {
        log::Error("RunFor needs a positive frame step");
        return;
    }
    if (!(seconds > 0)) return;
    // The small subtraction absorbs float error: 0.5 s at 0.25 gives ceil(1.9999) = 2 frames,
    // where a quotient a hair above 2 would otherwise give 3.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / stepDt - 1e-4f)));
    Step(frames, stepDt);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& pred, float maxSeconds, float stepDt) {
    if (!(stepDt > 0)) {
        log::Error("RunUntil needs a positive frame step");
        return pred();
    }
    double elapsed = 0;
    while (!pred()) {
        // Tested after pred, so a condition met by the last allowed frame still counts as success.
        if (elapsed >= maxSeconds - 1e-6) return false;
        engine_.RunFrame(stepDt);
        elapsed += stepDt;
    }
    return true;
}

void HeadlessRunner::PressAt(Vector2 screen) {
    input().FeedPointerMove(screen);
    input().FeedPointerDown(screen);
    Step(1, dt);
}

void HeadlessRunner::MoveTo(Vector2 screen) {
    input().FeedPointerMove(screen);
    Step(1, dt);
}

void HeadlessRunner::ReleaseAt(Vector2 screen) {
    input().FeedPointerUp(screen);
    Step(1, dt);
}

void HeadlessRunner::Drag(Vector2 from, Vector2 to, int frames) {
    frames = std::max(1, frames);
    PressAt(from);
    // Starts at 1 because PressAt already covered `from`; with 4 frames the moves land at 25, 50,
    // 75 and 100 percent.
    for (int i = 1; i <= frames; ++i)
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    ReleaseAt(to);
}

void HeadlessRunner::TapAt(Vector2 screen) {
    input().FeedPointerDown(screen);
    input().FeedPointerUp(screen);
    Step(1, dt);
}

}  // namespace ps
