#include "platform/time/wall_clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace ps {

std::string CalendarDate::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
    return text;
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [&](size_t from, size_t length, int& out) {
        const auto [end, ec] = std::from_chars(text.data() + from, text.data() + from + length, out);
        return ec == std::errc() && end == text.data() + from + length;
    };
    int y = 0, m = 0, d = 0;
    if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d) || y < 1 || m < 1 || d < 1)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    return CalendarDate{y, static_cast<unsigned>(m), static_cast<unsigned>(d)};
}

CalendarDate WallClock::LocalDateOf(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return {};
    return {local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
            static_cast<unsigned>(local.tm_mday)};
}

}  // namespace ps
