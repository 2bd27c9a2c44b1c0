/*
 * Exercises the console that maps a typed line to a registered command. The fixture registers one
 * command with a number, one without an argument and one that throws, and their actions write to
 * fixture members, so a test can tell whether a command really ran. Execute reports the outcome as
 * a flag and a message, while history, completion and registration are checked through the
 * console's own state.
 */
#include "platform/base/debug_console.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ps;

namespace {

struct ConsoleFixture : ::testing::Test {
    ConsoleFixture() {
        console.Register({.name = "gold",
                          .description = "Add [gold] gold",
                          .argument = ps::ConsoleArgument::Number,
                          .action = [this](std::optional<int32_t> n) { got = n; }});
        console.Register(
            {.name = "AppLovin", .description = "AppLovin Debugger X", .action = [this](auto) { ++opened; }});
        // The exception must not leave Execute. It becomes a failed result that carries the
        // command name and the exception text.
        console.Register({.name = "boom", .description = "", .action = [](auto) {
                              throw std::runtime_error("bad state");
                          }});
    }
    ps::DebugConsole console;
    std::optional<int32_t> got;
    int opened = 0;
};

TEST_F(ConsoleFixture, LinesRunTheirCommandOrSayWhatIsWrong) {
    struct Case {
        const char* line;
        bool ok;
        const char* messagePart;
    };
    // Extra spaces are dropped, so the second line is reported as "gold -50". The argument must
    // fit 32 bits, which 99999999999 does not. Names are case-sensitive: a different case only
    // brings a suggestion and does not run the command.
    const Case cases[] = {
        {"gold 100", true, "gold 100"},
        {"  gold   -50 ", true, "gold -50"},
        {"AppLovin", true, "AppLovin"},
        {"gold", false, "needs a whole number"},
        {"gold abc", false, "not a whole number"},
        {"gold 1.5", false, "not a whole number"},
        {"gold 99999999999", false, "out of range"},
        {"AppLovin 3", false, "takes no argument"},
        {"applovin", false, "did you mean \"AppLovin\""},
        {"nothing", false, "Unknown command \"nothing\""},
        {"boom", false, "boom failed: bad state"},
        {"", false, "Type a command"},
    };
    for (const Case& c : cases) {
        const ps::ConsoleResult result = console.Execute(c.line);
        EXPECT_EQ(result.ok, c.ok) << c.line;
        EXPECT_NE(result.message.find(c.messagePart), std::string::npos)
            << c.line << " -> " << result.message;
    }
    // The last accepted gold line gave -50, so the four refused ones after it did not run the
    // action. In the same way opened stays at 1 after the extra argument and the wrong case.
    EXPECT_EQ(got, -50);
    EXPECT_EQ(opened, 1);
}

TEST_F(ConsoleFixture, HistoryKeepsNonEmptyLinesAndCompletionExtendsTheName) {
    console.Execute("gold 1");
    console.Execute("   ");
    console.Execute("nope");
    // A line that fails is still kept, so it can be recalled and corrected. The blank one is not.
    EXPECT_EQ(console.history(), (std::vector<std::string>{"gold 1", "nope"}));

    console.Register({.name = "goldrush", .description = "", .action = {}});
    // Completion stops at the longest common start and adds no space while more than one command
    // matches.
    EXPECT_EQ(console.Complete("go"), "gold");        // both gold and goldrush agree on "gold"
    EXPECT_EQ(console.Complete("App"), "AppLovin ");  // one match: ready for the next word
    EXPECT_EQ(console.Complete("zz"), "zz");
    // Once an argument has been typed, the line comes back unchanged.
    EXPECT_EQ(console.Complete("gold 1"), "gold 1");
}

TEST_F(ConsoleFixture, ASecondRegistrationReplacesAndBadNamesAreRefused) {
    EXPECT_TRUE(console.Register({.name = "gold", .description = "other", .action = {}}));
    // The first word of a line is the command name, so a name with a space could never be typed.
    EXPECT_FALSE(console.Register({.name = "two words", .description = "", .action = {}}));
    EXPECT_FALSE(console.Register({.name = "", .description = "", .action = {}}));
    ASSERT_EQ(console.commands().size(), 3u);
    // The replacement keeps its place at index 0 and the count stays at three.
    EXPECT_EQ(console.commands()[0].description, "other");
    EXPECT_TRUE(console.Unregister("gold"));
    EXPECT_FALSE(console.Unregister("gold"));
}

}  // namespace
