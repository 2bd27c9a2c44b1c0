#include "platform/render/frame_limiter.h"

#include <algorithm>
#include <cmath>

namespace ps {

double FrameLimiter::Period(int targetFrameRate) const {
    const int rate = targetFrameRate > 0 ? targetFrameRate : kUncappedRate;
    if (vsyncHz_ <= 0) return 1.0 / rate;
    const double refreshes = std::max(1.0, std::round(static_cast<double>(vsyncHz_) / rate));
    return refreshes / vsyncHz_;
}

uint32_t FrameLimiter::SleepMillis(double nowSeconds, int targetFrameRate) {
    return static_cast<uint32_t>(std::floor(SleepSeconds(nowSeconds, targetFrameRate) * 1000.0));
}

double FrameLimiter::SleepSeconds(double nowSeconds, int targetFrameRate) {
    const double period = Period(targetFrameRate);
    // The first frame sets the grid; so does a stall (a debugger, a suspended machine).
    if (slot_ < 0 || nowSeconds - slot_ > kStallSeconds) slot_ = nowSeconds;
    const double next = slot_ + period;
    if (nowSeconds >= next) {
        // Overran: the lost slots are skipped, the next frame starts now, and the schedule stays.
        slot_ = next + std::floor((nowSeconds - next) / period) * period;
        return 0.0;
    }
    slot_ = next;
    // With vsync the present waits out the rest; let go a little early so it catches the blank.
    const double wait = next - nowSeconds - (vsyncHz_ > 0 ? kVsyncMargin : 0.0);
    return std::max(0.0, wait);
}

}  // namespace ps
