#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/i18n/text_pattern.h"

namespace ps::i18n {
namespace {

TEST(TextPattern, OnlyNamedPlaceholdersAndEscapedBracesPass) {
    struct Case {
        const char* pattern;
        bool good;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"PLAY", true, {}},
        {"Level {level}", true, {"level"}},
        {"{minutes}m {seconds}s", true, {"minutes", "seconds"}},
        {"{{not a placeholder}}", true, {}},
        {"{count_2}", true, {"count_2"}},
        {"{}", false, {}},
        {"{0}", false, {}},
        {"{count:>1000000000}", false, {}},
        {"{level", false, {}},
        {"level}", false, {}},
        {"{2x}", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        const std::string problem = CheckPattern(c.pattern, &names);
        EXPECT_EQ(problem.empty(), c.good) << c.pattern << ": " << problem;
        if (c.good) {
            EXPECT_EQ(names, c.names) << c.pattern;
        }
    }
}

TEST(TextPattern, FillsNamedArgumentsAndRefusesWhatItCannotFill) {
    std::string out;
    ASSERT_TRUE(FormatPattern("Level {level}", std::vector{Arg("level", 7)}, out));
    EXPECT_EQ(out, "Level 7");
    ASSERT_TRUE(FormatPattern("{b} before {a}, {{kept}}",
                              std::vector{Arg("a", "A"), Arg("b", "B"), Arg("c", 3)}, out));
    EXPECT_EQ(out, "B before A, {kept}");
    // Argument text is shown as it is, braces and all: it is never read as a pattern.
    ASSERT_TRUE(FormatPattern("Hi {name}", std::vector{Arg("name", "{level}")}, out));
    EXPECT_EQ(out, "Hi {level}");
    EXPECT_FALSE(FormatPattern("Level {level}", {}, out)) << "a placeholder without its argument";
    EXPECT_FALSE(FormatPattern("{level:>99999999}", std::vector{Arg("level", 1)}, out)) << "a width option";
}

}  // namespace
}  // namespace ps::i18n
