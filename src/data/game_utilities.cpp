#include "data/game_utilities.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace ps {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;

std::string TwoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// General text of a float: up to seven significant digits, no trailing zeros, "E+07" exponents.
std::string GeneralText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0 as well, so it prints "0" and not "-0".
    if (value == 0) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

}  // namespace

const std::map<int64_t, std::string> GameUtilities::moneyAbbreviations = {
    {1000000, "M"}, {1000000000, "B"}, {1000000000000, "T"}};

GameUtilities::DurationParts GameUtilities::TimeParts(int64_t inTime) {
    if (inTime <= 0) return {true, "00", "00", "00"};
    const int64_t seconds = inTime / kTicksPerSecond;
    const int64_t hours = inTime / kTicksPerHour;
    const std::string hourText = (inTime < 10 * kTicksPerHour ? "0" : "") + std::to_string(hours);
    const int64_t minutes = (seconds % 3600) / 60;
    const int64_t rest = seconds % 3600 - 60 * minutes;
    return {hourText != "00", hourText, TwoDigits(minutes), TwoDigits(rest)};
}

std::string GameUtilities::TimeToString(int64_t inTime) {
    const DurationParts parts = TimeParts(inTime);
    return (parts.hasHours ? parts.hours + "h " : "") + parts.minutes + "m " + parts.seconds + "s";
}

GameUtilities::MoneyParts GameUtilities::MoneyPartsOf(float number) {
    const float size = std::fabs(number);
    int abbreviation = -1, index = 0;
    float threshold = 0;
    for (const auto& entry : moneyAbbreviations) {
        const auto limitAsFloat = static_cast<float>(entry.first);
        if (limitAsFloat <= size) {
            threshold = limitAsFloat;
            abbreviation = index;
        }
        ++index;
    }
    if (abbreviation < 0) return {GeneralText(number), -1};
    const float quotient = number / threshold;
    const float rounded = std::floor(20.0f * quotient) / 20.0f;
    return {GeneralText(rounded), abbreviation};
}

std::string GameUtilities::NumberToMoney(float number) {
    const MoneyParts parts = MoneyPartsOf(number);
    if (parts.abbreviation < 0) return parts.number;
    return parts.number + " " + std::next(moneyAbbreviations.begin(), parts.abbreviation)->second;
}

}  // namespace ps
