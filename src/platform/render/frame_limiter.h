#pragma once
// Paces the window loop to a target frame rate by sleeping (never spinning).
#include <cstdint>

namespace ps {

class FrameLimiter {
public:
    /// Frame rate used when the target is "as fast as possible" (-1 or 0), so the loop still sleeps.
    static constexpr int kUncappedRate = 240;

    /// Milliseconds to sleep now, at `nowSeconds`, so frames start `1 / targetFrameRate` apart.
    /// A loop that fell more than a frame behind starts a fresh schedule instead of rushing to catch up.
    uint32_t SleepMillis(double nowSeconds, int targetFrameRate);

private:
    double nextFrame_ = -1;
};

}  // namespace ps
