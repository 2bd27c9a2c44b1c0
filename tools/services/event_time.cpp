#include "event_time.h"

#include <chrono>
#include <cstdio>

namespace ps::services {
namespace {

bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<EventTime> ParseEventTime(std::string_view text) {
    EventTime t;
    int hour = 0, minute = 0, second = 0, fraction = 0;
    if (text.size() < 20 || !Digits(text, 0, 4, t.year) || text[4] != '-' || !Digits(text, 5, 2, t.month) ||
        text[7] != '-' || !Digits(text, 8, 2, t.day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
        text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
        return std::nullopt;
    size_t at = 19;
    if (text[at] == '.') {
        size_t digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            if (digits < 3) fraction = fraction * 10 + (text[at] - '0');
        if (digits == 0 || digits > 9) return std::nullopt;
        for (; digits < 3; ++digits) fraction *= 10;
    }
    if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                              day{static_cast<unsigned>(t.day)}};
    if (t.year < 1970 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    t.dayNumber = sys_days(date).time_since_epoch().count();
    t.millis = ((t.dayNumber * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + fraction;
    return t;
}

std::string DayText(int64_t dayNumber) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{dayNumber}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace ps::services
