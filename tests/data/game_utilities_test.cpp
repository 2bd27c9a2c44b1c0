/*
 * Checks two text formatters against tables of input and expected text: one turns a tick count
 * into a duration, the other turns an amount into a short money string. Each table row is tested
 * on its own and prints its input on failure, so one bad row does not hide the rest.
 */
#include "data/game_utilities.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ps;

namespace {

// One second is ten million ticks, so 125 * kSecond reads as 2 minutes and 5 seconds.
constexpr int64_t kSecond = 10000000;
constexpr int64_t kHour = 3600 * kSecond;

TEST(TimeToString, Durations) {
    // Zero and negative ticks keep the hours part, while a positive time under one hour drops it,
    // even a single tick. Parts of a second are cut off: kHour - 1 gives 59m 59s.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00h 00m 00s"},
        {-1, "00h 00m 00s"},
        {INT64_MIN, "00h 00m 00s"},
        {1, "00m 00s"},
        {125 * kSecond, "02m 05s"},
        {3725 * kSecond, "01h 02m 05s"},
        {kHour - 1, "59m 59s"},
        {kHour, "01h 00m 00s"},
        {10 * kHour - 1, "09h 59m 59s"},
        {10 * kHour, "10h 00m 00s"},
        {30 * kHour, "30h 00m 00s"},
        {100 * kHour, "100h 00m 00s"},
    };
    for (const auto& [ticks, text] : cases) EXPECT_EQ(GameUtilities::TimeToString(ticks), text) << ticks;
}

TEST(NumberToMoney, Amounts) {
    // 999999 is still written out and 1000000 is the first shortened amount. Nothing follows T, so
    // 4.5e18 becomes 4500000 T.
    const std::pair<float, const char*> cases[] = {
        {0, "0"},
        {999999, "999999"},
        {-999999, "-999999"},
        {123456.7f, "123456.7"},
        {1000000, "1 M"},
        {2700000, "2.7 M"},
        {1234567, "1.2 M"},
        {-1234567, "-1.25 M"},
        {999999000, "999.95 M"},
        {3200000000.0f, "3.2 B"},
        {5e12f, "5 T"},
        {4.5e18f, "4500000 T"},
        {1e20f, "1E+08 T"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(GameUtilities::NumberToMoney(amount), text) << amount;
}

TEST(NumberToMoney, ThresholdsInOrder) {
    // Stops the test here on a wrong size, because begin and rbegin below need entries to point
    // at.
    ASSERT_EQ(GameUtilities::moneyAbbreviations.size(), 3u);
    EXPECT_EQ(GameUtilities::moneyAbbreviations.begin()->second, "M");
    EXPECT_EQ(GameUtilities::moneyAbbreviations.rbegin()->first, 1000000000000);
    EXPECT_EQ(GameUtilities::NumberToMoney(NAN), "NaN");
}

}  // namespace
