#pragma once
// The wall clock the game reads calendar dates and ages of things from. It follows the system
// clock unless a test freezes it and steps it by hand. Main thread only.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ps {

/// A calendar date; the minimum is 0001-01-01.
struct CalendarDate {
    int year = 1;
    unsigned month = 1;
    unsigned day = 1;
    bool operator==(const CalendarDate&) const = default;

    /// "2026-12-25".
    std::string ToString() const;
    /// Reads the ToString form; nullopt for anything else (also for a day the month lacks).
    static std::optional<CalendarDate> Parse(std::string_view text);
};

class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// Now, in UTC.
    TimePoint UtcNow() const { return frozen ? *frozen : std::chrono::system_clock::now(); }
    /// Today in the local time zone.
    CalendarDate LocalToday() const { return LocalDateOf(UtcNow()); }
    /// The local calendar date of `time`.
    static CalendarDate LocalDateOf(TimePoint time);

    /// Stops the clock at `time` (tests); Advance then moves it.
    void Freeze(TimePoint time) { frozen = time; }
    /// Moves a frozen clock on by `step` (does nothing to a running one).
    void Advance(std::chrono::system_clock::duration step) {
        if (frozen) *frozen += step;
    }

  private:
    std::optional<TimePoint> frozen;
};

}  // namespace ps
