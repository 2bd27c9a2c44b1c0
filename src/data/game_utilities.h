#pragma once
// On-screen texts for durations and amounts of gold.
#include <cstdint>
#include <map>
#include <string>

namespace ps {

class GameUtilities {
  public:
    GameUtilities() = delete;

    /// The parts of a duration's text, for languages that write the units their own way.
    struct DurationParts {
        bool hasHours = true;                 // false below one hour, where the hour part is left out
        std::string hours, minutes, seconds;  // "01", "02", "05"; hours may have more digits
    };
    /// The parts of an amount's text: the number ("2.7", with '.' as decimal mark) and which
    /// abbreviation follows it (the index into moneyAbbreviations; -1: none).
    struct MoneyParts {
        std::string number;
        int abbreviation = -1;
    };

    /// Thresholds and their suffixes, in ascending order: 1e6 "M", 1e9 "B", 1e12 "T".
    static const std::map<int64_t, std::string> moneyAbbreviations;

    /// A duration in ticks (100 ns) as "01h 02m 05s"; the hour part is left out below one hour;
    /// hours are not reduced modulo 24; zero or negative gives "00h 00m 00s".
    static std::string TimeToString(int64_t inTime);
    static DurationParts TimeParts(int64_t inTime);
    /// An amount as text: from one million on divided by the largest threshold not above its size,
    /// rounded down to a multiple of 0.05 and suffixed ("2.7 M", "-1.25 M"); below that as it is.
    static std::string NumberToMoney(float number);
    static MoneyParts MoneyPartsOf(float number);
};

}  // namespace ps
