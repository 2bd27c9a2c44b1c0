#include "platform/time/local_clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace ps {

std::function<int64_t()>& LocalClock::Source() {
    static std::function<int64_t()> source;
    return source;
}

int64_t LocalClock::NowTicks() {
    const auto& source = Source();
    return source ? source() : SystemNowTicks();
}

int64_t LocalClock::SystemNowTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    const int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    return kUnixEpochTicks + unixTicks + offsetTicks;
}

ScopedLocalClock::ScopedLocalClock(std::function<int64_t()> source)
    : outer_(std::move(LocalClock::Source())) {
    LocalClock::Source() = std::move(source);
}

ScopedLocalClock::~ScopedLocalClock() {
    LocalClock::Source() = std::move(outer_);
}

}  // namespace ps
