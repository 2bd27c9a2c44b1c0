#include "platform/json/json_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

using namespace ps;

namespace {

enum class Shade : int32_t { Dark = 0, Light = 1 };
constexpr bool JsonEnumInRange(Shade s) {
    return s == Shade::Dark || s == Shade::Light;
}

struct Leaf {
    Shade shade = Shade::Light;
    float weight = 1.5f;
    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"shade", &Leaf::shade}, ps::json::Field{"weight", &Leaf::weight}};
    }
};

struct Branch {
    std::string name = "oak";
    int32_t count = 3;
    int64_t ticks = 0;
    bool alive = true;
    std::vector<Leaf> leaves;
    std::vector<Branch> twigs;
    std::vector<std::pair<std::string, std::vector<int32_t>>> marks;
    std::map<std::string, Leaf> byName;
    ps::Color tint;
    int notStored = 9;
    static constexpr auto Fields() {
        using ps::json::Field;
        return std::tuple{
            Field{"name", &Branch::name},   Field{"count", &Branch::count},   Field{"ticks", &Branch::ticks},
            Field{"alive", &Branch::alive}, Field{"leaves", &Branch::leaves}, Field{"twigs", &Branch::twigs},
            Field{"marks", &Branch::marks}, Field{"byName", &Branch::byName}, Field{"tint", &Branch::tint}};
    }
};

TEST(JsonRecord, WritesMembersInDeclarationOrderWithoutWhiteSpace) {
    Branch b;
    b.leaves = {Leaf{Shade::Dark, 0.1f}};
    b.marks = {{"z", {1, 2}}, {"a", {}}};
    b.tint = ps::Color{1, 0.5f, 0.25f, 1};
    EXPECT_EQ(
        ps::json::Write(b),
        R"({"name":"oak","count":3,"ticks":0,"alive":true,"leaves":[{"shade":0,"weight":0.1}],"twigs":[],)"
        R"("marks":{"z":[1,2],"a":[]},"byName":{},"tint":{"r":1.0,"g":0.5,"b":0.25,"a":1.0}})");
}

TEST(JsonRecord, RoundTripKeepsEveryValueAndFloatBitExact) {
    Branch b;
    b.name = "\u00f7 \"quoted\"";
    b.count = std::numeric_limits<int32_t>::min();
    b.ticks = std::numeric_limits<int64_t>::max();
    b.alive = false;
    for (float f : {0.1f, 1.0f / 3.0f, 5.0000005f, -1e-45f, 3.4028235e38f, 16777217.0f, -0.0f})
        b.leaves.push_back(Leaf{Shade::Dark, f});
    b.twigs.resize(1);
    b.twigs[0].name = "twig";
    b.marks = {{"second", {7}}, {"first", {-1}}};
    b.byName["x"] = Leaf{Shade::Dark, 2};
    b.tint = ps::Color{0.1f, 0.2f, 0.3f, 0.4f};

    const auto again = ps::json::Read<Branch>(ps::json::Write(b));
    EXPECT_EQ(ps::json::Write(again), ps::json::Write(b));
    ASSERT_EQ(again.leaves.size(), b.leaves.size());
    for (size_t i = 0; i < b.leaves.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(again.leaves[i].weight),
                  std::bit_cast<uint32_t>(b.leaves[i].weight))
            << i;
    EXPECT_EQ(again.name, b.name);
    EXPECT_EQ(again.ticks, b.ticks);
    EXPECT_EQ(again.marks[0].first, "second");
    EXPECT_EQ(again.tint, b.tint);
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    const auto b =
        ps::json::Read<Branch>(R"({"count":8,"extra":{"deep":[1,2,3]},"leaves":[{}],"notStored":1})");
    EXPECT_EQ(b.count, 8);
    EXPECT_EQ(b.name, "oak");
    EXPECT_TRUE(b.alive);
    ASSERT_EQ(b.leaves.size(), 1u);
    EXPECT_EQ(b.leaves[0].shade, Shade::Light);
    EXPECT_EQ(b.leaves[0].weight, 1.5f);
    EXPECT_EQ(b.notStored, 9);
}

struct BadCase {
    const char* text;
    const char* path;
    const char* reasonPart;
};

class BadDocument : public testing::TestWithParam<BadCase> {};

TEST_P(BadDocument, NamesThePathAndTheReason) {
    const auto& c = GetParam();
    try {
        (void)ps::json::Read<Branch>(c.text);
        FAIL() << "accepted " << c.text;
    } catch (const ps::json::JsonReadError& e) {
        EXPECT_EQ(e.Path(), c.path) << e.what();
        EXPECT_NE(e.Reason().find(c.reasonPart), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDocument,
    testing::Values(BadCase{R"({"name":"oak")", "", "not valid JSON"}, BadCase{"", "", "not valid JSON"},
                    BadCase{R"({"leaves":[{"weight":1e400}]})", "", "not valid JSON"},
                    BadCase{"[]", "", "expected an object"},
                    BadCase{R"({"name":5})", "name", "expected a string"},
                    BadCase{R"({"count":2147483648})", "count", "outside the range"},
                    BadCase{R"({"count":-2147483649})", "count", "outside the range"},
                    BadCase{R"({"count":1.5})", "count", "expected an integer"},
                    BadCase{R"({"ticks":9223372036854775808})", "ticks", "outside the range"},
                    BadCase{R"({"alive":1})", "alive", "expected true or false"},
                    BadCase{R"({"leaves":{}})", "leaves", "expected an array"},
                    BadCase{R"({"leaves":[{},null]})", "leaves[1]", "expected an object"},
                    BadCase{R"({"twigs":[{"leaves":[{"shade":2}]}]})", "twigs[0].leaves[0].shade",
                            "not a value"},
                    BadCase{R"({"leaves":[{"weight":1e39}]})", "leaves[0].weight", "float range"},
                    BadCase{R"({"leaves":[{"weight":"1"}]})", "leaves[0].weight", "expected a number"},
                    BadCase{R"({"marks":{"a":[1,"x"]}})", "marks.a[1]", "expected an integer"},
                    BadCase{R"({"tint":{"g":true}})", "tint.g", "expected a number"}));

TEST(JsonRecord, DeepNestingIsRefusedWithoutRecursingIntoIt) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW((void)ps::json::Parse(deep), ps::json::JsonReadError);
    std::string twigs;
    for (int i = 0; i < 40; ++i) twigs += R"({"twigs":[)";
    twigs += "{}";
    for (int i = 0; i < 40; ++i) twigs += "]}";
    try {
        (void)ps::json::Read<Branch>(twigs);
        FAIL();
    } catch (const ps::json::JsonReadError& e) {
        EXPECT_NE(e.Reason().find("nested deeper"), std::string::npos);
    }
}

TEST(JsonRecord, HugeArrayIsRead) {
    std::string text = R"({"leaves":[)";
    for (int i = 0; i < 200000; ++i) text += i ? ",{}" : "{}";
    text += "]}";
    EXPECT_EQ(ps::json::Read<Branch>(text).leaves.size(), 200000u);
}

TEST(JsonRecord, FromJsonKeepsTheCurrentValuesOfMissingMembers) {
    Branch b;
    b.count = 42;
    ps::json::FromJson(ps::json::Parse(R"({"name":"elm"})"), b);
    EXPECT_EQ(b.count, 42);
    EXPECT_EQ(b.name, "elm");
}

TEST(JsonRecord, InvalidUtf8IsReplacedWhenWriting) {
    Branch b;
    b.name = "bad\xff";
    std::string written;
    ASSERT_NO_THROW(written = ps::json::Write(b));
    EXPECT_NE(written.find("bad\xEF\xBF\xBD"), std::string::npos) << written;  // U+FFFD in UTF-8
}

}  // namespace
