#include "app/command_line.h"
#include "platform/services/device.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace ps;

namespace {

// exitCode is compared only when runs is false, and says only when the exit code is 2.
struct Case {
    std::vector<const char*> args;
    bool runs;
    int exitCode;
    const char* says = "";  // part of the error line
};

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, RunsOrExitsWithTheRightCode) {
    // The program name takes the first slot, as in a real argv, so a case lists only what follows
    // it.
    std::vector<const char*> argv{"powerspire"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    std::ostringstream out, err;
    const auto result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    EXPECT_EQ(result.options.has_value(), GetParam().runs);
    if (!GetParam().runs) {
        EXPECT_EQ(result.exitCode, GetParam().exitCode);
        if (result.exitCode == 2) {
            const std::string text = err.str();
            EXPECT_FALSE(text.empty());
            // The first line break must be the last character. On an empty text both sides would
            // wrap to npos and agree, so the check above is needed to catch that.
            EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
            EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        Case{{"--headless", "--frames", "300"}, true, 0}, Case{{"--help"}, false, 0},
        Case{{"--bogus"}, false, 2, "unknown option --bogus"},
        Case{{"--data-dir", ""}, false, 2, "--data-dir needs a directory"},
        Case{{"--frames", "many"}, false, 2}, Case{{"--frames", "-3"}, false, 2},
        Case{{"--seed", "x"}, false, 2},
        Case{{"--headless", "--input", "a.txt", "--autoplay", "2"}, false, 2},
        Case{{"--screen", "castle"}, true, 0}, Case{{"--screen", "dungeon"}, false, 2},
        Case{{"--headless", "--screen", "shop"}, true, 0}, Case{{"--screen", "spin"}, true, 0},
        Case{{"--screen", "casino"}, false, 2}, Case{{"--screen", "shop", "--level", "3"}, false, 2},
        Case{{"--lang", "de", "--screen", "shop"}, true, 0},
        Case{{"--lang", "klingon"}, false, 2, "--lang needs one of en, de, fr, es, pt-BR, it, ru"}));

TEST(CommandLineLanguage, TheCodeIsTheShippedTablesOwn) {
    for (const auto& [given, code] : std::vector<std::pair<const char*, const char*>>{
             {"pt", "pt-BR"}, {"PT_br", "pt-BR"}, {"RU", "ru"}, {"en", "en"}}) {
        const char* argv[] = {"powerspire", "--lang", given};
        std::ostringstream out, err;
        const auto result = ParseCommandLine(3, argv, out, err);
        ASSERT_TRUE(result.options) << err.str();
        EXPECT_EQ(result.options->language, code) << given;
    }
}

TEST(CommandLineConsole, EachConsoleOptionIsOneLineKeptInOrder) {
    const char* argv[] = {"powerspire", "--console",      "gold 100", "--console",
                          "level 7",    "--record-input", "r.txt"};
    std::ostringstream out, err;
    // The 7 counts the program name and three pairs of option and value. A value with a space,
    // such as "gold 100", is one argument and stays one console line.
    const auto result = ParseCommandLine(7, argv, out, err);
    ASSERT_TRUE(result.options) << err.str();
    EXPECT_EQ(result.options->console, (std::vector<std::string>{"gold 100", "level 7"}));
    EXPECT_EQ(result.options->recordInput, "r.txt");
}

TEST(CommandLineHelp, ListsEveryOption) {
    const char* argv[] = {"powerspire", "--help"};
    std::ostringstream out, err;
    ParseCommandLine(2, argv, out, err);
    for (const char* option : {"--headless", "--frames", "--data-dir", "--seed", "--screenshot", "--screen",
                               "--console", "--input", "--record-input", "--lang"})
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
}

}  // namespace

namespace {

// The expected text is built from Device::AppVersion(), so a new version number needs no change
// here.
TEST(CommandLineVersion, PrintsTheBuildsOneVersionAndExits) {
    const char* argv[] = {"powerspire", "--version"};
    std::ostringstream out, err;
    const auto result = ParseCommandLine(2, argv, out, err);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(out.str(), "powerspire " + ps::Device::AppVersion() + "\n");
}

}  // namespace
