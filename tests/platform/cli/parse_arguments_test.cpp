#include "platform/cli/parse_arguments.h"

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <sstream>

#include "build_info.h"

namespace {

struct Outcome {
    std::optional<int> exitCode;
    std::string out, err;
};

// A program with an option, a checked value and two commands, one with a command of its own.
Outcome Parse(std::vector<const char*> args) {
    CLI::App app{"A test program.", "tool"};
    int count = 0;
    app.add_option("--count", count, "how many")->check(CLI::Range(1, 9));
    CLI::App* run = app.add_subcommand("run", "run it");
    CLI::App* report = app.add_subcommand("report", "reports");
    report->add_subcommand("funnel", "a funnel");
    report->require_subcommand(1);
    bool fast = false;
    run->add_flag("--fast", fast, "quickly");
    app.require_subcommand(1);
    args.insert(args.begin(), "tool");
    std::ostringstream out, err;
    const std::optional<int> code =
        ps::ParseArguments(app, static_cast<int>(args.size()), args.data(), out, err);
    return {code, out.str(), err.str()};
}

TEST(ParseArguments, HelpAndVersionExitZeroAndABadCommandLineTwoWithOneLine) {
    struct Case {
        std::vector<const char*> args;
        std::optional<int> exitCode;
        std::string out, err;  // a part of each; empty: nothing written there
    };
    const std::string version = std::string("tool ") + POWERSPIRE_VERSION + "\n";
    const Case cases[] = {
        {{"run"}, std::nullopt, "", ""},
        {{"--help"}, 0, "Usage: tool", ""},
        {{"run", "--help"}, 0, "Usage: tool run", ""},
        {{"--version"}, 0, version, ""},
        {{"run", "--bogus"}, 2, "", "tool: unknown option --bogus (see --help)\n"},
        {{"--bogus"}, 2, "", "tool: unknown option --bogus (see --help)\n"},
        {{"run", "extra"}, 2, "", "tool: unexpected argument extra (see --help)\n"},
        {{}, 2, "", "tool: a command is needed: run or report (see --help)\n"},
        {{"report"}, 2, "", "tool: report needs a command: funnel (see --help)\n"},
        {{"--count", "12", "run"}, 2, "", "tool: --count: Value 12 not in range 1 to 9 (see --help)\n"},
    };
    for (const Case& c : cases) {
        const Outcome got = Parse(c.args);
        const std::string what = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(got.exitCode, c.exitCode) << what;
        if (c.out.empty()) {
            EXPECT_EQ(got.out, "") << what;
        } else {
            EXPECT_NE(got.out.find(c.out), std::string::npos) << what << ": " << got.out;
        }
        EXPECT_EQ(got.err, c.err) << what;
    }
}

}  // namespace
