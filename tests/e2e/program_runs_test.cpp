// Runs of the program that must end the way a tester expects: a scripted run stops at SIGTERM
// (saving as at any normal exit) and at --frames, an input file is taken only when it is a plain file
// of a sane size, console commands run before autoplay and fail it with exit code 2, and a first
// start asks its privacy question before anything is recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

class ProgramRuns : public ::testing::Test {
  protected:
    ps::test::ProgramRun Run(std::vector<std::string> args, const std::string& signalOnceSaid = {}) {
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        return ps::test::RunProgram(args, std::chrono::seconds(60), signalOnceSaid);
    }
    std::string Log() const {
        std::ifstream in(dir / "data" / "powerspire.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    ps::test::TempDir dir;
    ps::test::ScopedEnv noAds{"POWERSPIRE_ADS_FILL", "0"};
    ps::test::ScopedEnv noAppOpenAds{"POWERSPIRE_ADS_APP_OPEN_FILL", "0"};
};

TEST_F(ProgramRuns, AScriptedRunStopsAtSigtermOrAtItsFrameCount) {
    // A script of a billion one-second frames would run for ever. The console's answer comes at the
    // end of the first frame, when the script is being played.
    std::ofstream(dir / "forever.txt") << "1.0 down 270 700\n1.1 up 270 700\nframes 1000000000 1\n";
    const ps::test::ProgramRun stopped =
        Run({"--headless", "--input", (dir / "forever.txt").string(), "--console", "gold 7"}, "console: ");
    EXPECT_EQ(stopped.exitCode, 0) << stopped.out;
    EXPECT_NE(Log().find("powerspire: stopped after"), std::string::npos) << "a normal exit, not a kill";

    const ps::test::ProgramRun capped =
        Run({"--headless", "--frames", "25", "--input", (dir / "forever.txt").string()});
    EXPECT_EQ(capped.exitCode, 0) << capped.out;
    EXPECT_NE(Log().find("stopped after 25 frames"), std::string::npos);
}

TEST_F(ProgramRuns, AnInputFileMustBeAPlainFileOfASaneSize) {
    {
        std::ofstream huge(dir / "huge.txt");
        huge.seekp((17 << 20) - 1);
        huge << '\n';
    }
    struct Case {
        std::string file;
        const char* says;
    };
    for (const Case& c : {Case{"/dev/zero", "not a file of pointer events"},
                          Case{(dir / "huge.txt").string(), "larger than its limit of 16 MiB"},
                          Case{(dir / "none.txt").string(), "cannot read"}}) {
        const ps::test::ProgramRun run = Run({"--headless", "--input", c.file});
        EXPECT_EQ(run.exitCode, 2) << c.file;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
}

TEST_F(ProgramRuns, ConsoleCommandsRunBeforeAutoplayAndABadOneExitsWithTwo) {
    const ps::test::ProgramRun played =
        Run({"--headless", "--autoplay", "1", "--consent", "denied", "--seed", "3", "--console", "gold 500"});
    EXPECT_EQ(played.exitCode, 0) << played.out;
    const size_t console = played.out.find("console: ");
    const size_t level = played.out.find("level 1: won, gold 550");
    EXPECT_NE(console, std::string::npos) << played.out;
    EXPECT_NE(level, std::string::npos) << played.out;
    EXPECT_LT(console, level) << "the commands run first";

    const ps::test::ProgramRun refused =
        Run({"--headless", "--autoplay", "1", "--consent", "denied", "--console", "gild 500"});
    EXPECT_EQ(refused.exitCode, 2) << refused.out;
    EXPECT_EQ(refused.out.find("level 1:"), std::string::npos) << "nothing is played after a bad command";
}

// The console's "gold" may take the balance below zero, and a negative balance is a sound record:
// the next start keeps it as it was written instead of repairing it.
TEST_F(ProgramRuns, GoldTheConsoleTakesBelowZeroIsKeptByTheNextStart) {
    ASSERT_EQ(
        Run({"--headless", "--frames", "2", "--consent", "denied", "--console", "gold -99999"}).exitCode, 0);
    const ps::test::ProgramRun next = Run({"--headless", "--autoplay", "1", "--seed", "3"});
    EXPECT_EQ(next.exitCode, 0) << next.out;
    EXPECT_NE(next.out.find("gold -99949"), std::string::npos) << "level 1's 50 gold on top" << next.out;
    EXPECT_EQ(Log().find("repaired"), std::string::npos);
}

TEST_F(ProgramRuns, AFirstStartAsksBeforeAnythingIsRecordedMadeOrShown) {
    ps::test::ScopedEnv appOpenFill{"POWERSPIRE_ADS_APP_OPEN_FILL", "1"};
    const ps::test::ProgramRun asked =
        Run({"--headless", "--frames", "900", "--screenshot", (dir / "asked.png").string()});
    EXPECT_EQ(asked.exitCode, 0) << asked.out;
    for (const char* file : {"events.jsonl", "install_id", "attribution.json"})
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / file)) << file;
    EXPECT_NE(Log().find("the question is put to the player"), std::string::npos);
    EXPECT_EQ(Log().find("Displayed app open ad"), std::string::npos) << "no advertisement";
    EXPECT_EQ(Log().find("ad network: initialised"), std::string::npos);

    // Autoplay needs an answer to give; --consent gives it with a tap, and the events flow.
    EXPECT_EQ(Run({"--headless", "--autoplay", "1"}).exitCode, 2);
    const ps::test::ProgramRun granted = Run({"--headless", "--autoplay", "1", "--consent", "granted"});
    EXPECT_EQ(granted.exitCode, 0) << granted.out;
    EXPECT_NE(granted.out.find("privacy question: granted"), std::string::npos) << granted.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "events.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "install_id"));
}

}  // namespace
