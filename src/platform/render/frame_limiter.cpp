#include "platform/render/frame_limiter.h"

#include <cmath>

namespace ps {

uint32_t FrameLimiter::SleepMillis(double nowSeconds, int targetFrameRate) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : kUncappedRate;
    const double period = 1.0 / rate;
    if (nextFrame_ < 0 || nowSeconds - nextFrame_ > period) nextFrame_ = nowSeconds;  // first frame, or far behind
    nextFrame_ += period;
    const double wait = nextFrame_ - nowSeconds;
    if (wait <= 0) return 0;
    // SDL_Delay can oversleep by a millisecond; round down and let the schedule absorb the rest.
    return static_cast<uint32_t>(std::floor(wait * 1000.0));
}

}  // namespace ps
