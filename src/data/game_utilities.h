#pragma once
// On-screen texts for durations and amounts of gold.
#include <cstdint>
#include <map>
#include <string>

namespace ps {

class GameUtilities {
  public:
    GameUtilities() = delete;

    /// Thresholds and their suffixes, in ascending order: 1e6 "M", 1e9 "B", 1e12 "T".
    static const std::map<int64_t, std::string> moneyAbbreviations;

    /// A duration in ticks (100 ns) as "01h 02m 05s"; the hour part is left out below one hour;
    /// hours are not reduced modulo 24; zero or negative gives "00h 00m 00s".
    static std::string TimeToString(int64_t inTime);
    /// An amount as text: from one million on divided by the largest threshold not above its size,
    /// rounded down to a multiple of 0.05 and suffixed ("2.7 M", "-1.25 M"); below that as it is.
    static std::string NumberToMoney(float number);
};

}  // namespace ps
