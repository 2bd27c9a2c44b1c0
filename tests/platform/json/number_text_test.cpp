#include "platform/json/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace ps {
namespace {

// Where the standard library has floating-point std::to_chars, the helper must write the same text.
template <class Number>
std::string StandardText(Number value, std::chars_format format = std::chars_format{}) {
    char buffer[64];
    const auto written = format == std::chars_format{}
                             ? std::to_chars(buffer, buffer + sizeof buffer, value)
                             : std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, written.ptr);
}

TEST(NumberText, WritesWhatToCharsWritesForEdgeValues) {
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              30.0,
                              12.5,
                              0.1,
                              0.0001,
                              1e-5,
                              123456.0,
                              1e15,
                              1e16,
                              1e21,
                              1e22,
                              1.2345678901234568e17,
                              5e-324,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(),
                              -2.5e-7,
                              100.0,
                              1234567890123.0};
    for (const double value : doubles) {
        EXPECT_EQ(ShortestText(value), StandardText(value)) << value;
        EXPECT_EQ(ShortestScientificText(value), StandardText(value, std::chars_format::scientific)) << value;
    }
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-7f, 3.4028235e38f, 1e10f, 7.0f};
    for (const float value : floats) EXPECT_EQ(ShortestText(value), StandardText(value)) << value;
}

TEST(NumberText, WritesWhatToCharsWritesForRandomBitPatterns) {
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::bit_cast<double>(random());
        const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(d)) {
            ASSERT_EQ(ShortestText(d), StandardText(d));
            ASSERT_EQ(ShortestScientificText(d), StandardText(d, std::chars_format::scientific));
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(ShortestText(f), StandardText(f));
        }
    }
}

TEST(NumberText, ReadsOnlyWholeNumbersInTheGeneralForm) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"30", 30.0},          {"-12.5", -12.5},        {"1e-5", 1e-5},          {".5", 0.5},
        {"1E3", 1000.0},       {"", std::nullopt},      {" 1", std::nullopt},    {"+1", std::nullopt},
        {"1 ", std::nullopt},  {"0x10", std::nullopt},  {"-0x10", std::nullopt}, {"--1", std::nullopt},
        {"abc", std::nullopt}, {"1.5.2", std::nullopt}, {"- 1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(*ParseDouble("1e400")));
    EXPECT_TRUE(std::isnan(*ParseDouble("nan")));
    EXPECT_EQ(ParseDouble(ShortestText(0.1)), 0.1);
}

}  // namespace
}  // namespace ps
