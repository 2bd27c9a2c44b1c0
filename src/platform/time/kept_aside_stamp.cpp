#include "platform/time/kept_aside_stamp.h"

#include <ctime>

#include "platform/time/local_clock.h"

namespace ps {

std::string KeptAsideStamp() {
    return KeptAsideStamp(LocalClock::NowTicks());
}

std::string KeptAsideStamp(int64_t localTicks) {
    // The ticks are local already: spelled out as if they were UTC, they read as local time.
    int64_t seconds = (localTicks - LocalClock::kUnixEpochTicks) / LocalClock::kTicksPerSecond;
    if (localTicks < LocalClock::kUnixEpochTicks &&
        (localTicks - LocalClock::kUnixEpochTicks) % LocalClock::kTicksPerSecond != 0)
        --seconds;  // round toward the past
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    char buffer[32] = {};
    if (!gmtime_r(&time, &parts) || std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts) == 0)
        return "00000000-000000";
    return buffer;
}

}  // namespace ps
