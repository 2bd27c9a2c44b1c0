// The text writer must give exactly the bytes the library's dump gives: stored records and event
// lines are read by other tools.
#include "platform/json/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/json/json_record.h"

using namespace ps;

namespace {

std::string LibraryDump(const json::Json& value) {
    return json::Dump(value);
}

TEST(JsonText, StringsMatchTheLibrary) {
    const std::string cases[] = {
        "",
        "plain",
        "quote \" and \\ backslash / slash",
        std::string("\0\x01\x1f\x7f", 4),
        "\b\f\n\r\t",
        "\u00e9t\u00e9 \u20ac \U0001F600",
        "\xff",
        "ok\xe2\x82",           // cut short at the end
        "\xe2\x28\xa1 mid",     // a bad second byte
        "\xc0\xaf overlong",    // an overlong slash
        "\xed\xa0\x80 half",    // a lone surrogate
        "\xf4\x90\x80\x80 big"  // past U+10FFFF
    };
    for (const std::string& text : cases) {
        std::string out = "x";
        json::AppendString(out, text);
        EXPECT_EQ(out, "x" + LibraryDump(json::Json(text))) << testing::PrintToString(text);
    }
}

TEST(JsonText, NumbersMatchTheLibrary) {
    const double doubles[] = {
        0.0,      -0.0,     1.0,   0.1,    -2.5,    1e15,   1e16,  1e17,  123456789012345678.0,
        1e-4,     1e-5,     1e300, 5e-324, 1.0 / 3, 2.5e-7, 100.0, -1e21, std::nan(""),
        HUGE_VAL, -HUGE_VAL};
    for (const double d : doubles) {
        std::string out;
        json::AppendDouble(out, d);
        EXPECT_EQ(out, LibraryDump(json::Json(d))) << d;
    }
    const int64_t integers[] = {0, 7, -7, std::numeric_limits<int64_t>::min(),
                                std::numeric_limits<int64_t>::max()};
    for (const int64_t n : integers) {
        std::string out;
        json::AppendInteger(out, n);
        EXPECT_EQ(out, LibraryDump(json::Json(n)));
    }
    std::string out;
    json::AppendUnsigned(out, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(out, LibraryDump(json::Json(std::numeric_limits<uint64_t>::max())));
}

enum class Mood : uint8_t { Calm = 0, Loud = 200 };
constexpr bool JsonEnumInRange(Mood m) {
    return m == Mood::Calm || m == Mood::Loud;
}

struct Sample {
    std::string name = "a\tb";
    float ratio = 0.1f;
    double exact = 1.0 / 3;
    uint32_t big = 4000000000u;
    int8_t tiny = -5;
    Mood mood = Mood::Loud;
    bool on = true;
    ps::Color tint{0.2f, 1.0f, -0.0f, 1e-7f};
    std::vector<float> floats = {std::numeric_limits<float>::infinity(), 3.4028235e38f, 16777217.0f, 1e-45f};
    std::vector<std::vector<int32_t>> nested = {{}, {1, -2}};
    std::vector<std::pair<std::string, int32_t>> pairs = {{"k", 1}, {"j", 2}, {"k", 3}};
    std::map<std::string, std::string> byName = {{"z", "last"}, {"\u00e9", "first"}};
    std::vector<Sample> children;
    static constexpr auto Fields() {
        using json::Field;
        return std::tuple{Field{"name", &Sample::name},
                          Field{"ratio", &Sample::ratio},
                          Field{"exact", &Sample::exact},
                          Field{"big", &Sample::big},
                          Field{"tiny", &Sample::tiny},
                          Field{"mood", &Sample::mood},
                          Field{"on", &Sample::on},
                          Field{"tint", &Sample::tint},
                          Field{"floats", &Sample::floats},
                          Field{"nested", &Sample::nested},
                          Field{"pairs", &Sample::pairs},
                          Field{"byName", &Sample::byName},
                          Field{"children", &Sample::children}};
    }
};

TEST(JsonText, RecordsMatchTheLibraryDump) {
    Sample s;
    s.children.resize(2);
    s.children[1].name = "\xff bad";
    s.children[1].pairs.clear();
    EXPECT_EQ(json::Write(s), LibraryDump(json::ToJson(s)));
    EXPECT_TRUE(JsonEnumInRange(s.mood));

    std::string kept = "old text";
    json::WriteText(kept, Sample{});
    EXPECT_EQ(kept, "old text" + LibraryDump(json::ToJson(Sample{})));
}

}  // namespace
