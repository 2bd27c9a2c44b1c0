#pragma once
// The wall clock in local time, as 100-nanosecond ticks since 0001-01-01 00:00 (the form the player
// record keeps moments in). Tests replace the source with ScopedLocalClock. Main thread only.
#include <cstdint>
#include <functional>

namespace ps {

class LocalClock {
  public:
    /// Ticks in one second.
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    /// Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    LocalClock() = delete;

    /// Local time now, in ticks (the replaced source while a ScopedLocalClock lives).
    static int64_t NowTicks();
    /// The system's local time in ticks, whatever source is set.
    static int64_t SystemNowTicks();

    static constexpr int64_t FromSeconds(int64_t seconds) { return seconds * kTicksPerSecond; }

  private:
    friend class ScopedLocalClock;
    static std::function<int64_t()>& Source();
};

/// Makes NowTicks() return what `source` returns while it lives (for tests).
class ScopedLocalClock {
  public:
    explicit ScopedLocalClock(std::function<int64_t()> source);
    ~ScopedLocalClock();
    ScopedLocalClock(const ScopedLocalClock&) = delete;
    ScopedLocalClock& operator=(const ScopedLocalClock&) = delete;

  private:
    std::function<int64_t()> outer_;
};

}  // namespace ps
