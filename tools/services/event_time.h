#pragma once
// The time member of an event line, read strictly: "YYYY-MM-DDTHH:MM:SS[.fff]Z", UTC.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ps::services {

struct EventTime {
    int year = 0, month = 0, day = 0;
    int64_t dayNumber = 0;  // days since 1970-01-01
    int64_t millis = 0;     // milliseconds since 1970-01-01T00:00:00Z
};

/// Nullopt unless `text` is such a time with a real date and time of day (years 1970 to 9999).
std::optional<EventTime> ParseEventTime(std::string_view text);

/// "YYYY-MM-DD" of a day number.
std::string DayText(int64_t dayNumber);

}  // namespace ps::services
