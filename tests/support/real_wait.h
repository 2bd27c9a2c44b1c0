#pragma once
// Runs frames until a condition holds while real work (HTTP, worker threads) goes on beside the
// stepped clock: each frame is followed by a short real sleep. Bounded by wall-clock time.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/headless_runner.h"

namespace ps::test {

/// Steps frames of the default length until `done` holds or `wallSeconds` of real time pass.
inline bool RunUntilReal(HeadlessRunner& runner, const std::function<bool()>& done, double wallSeconds = 15) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        runner.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace ps::test
