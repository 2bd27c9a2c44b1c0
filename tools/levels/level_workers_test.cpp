// The worker processes of `powerspire-levels check`: reports come back whole and in level order,
// whatever order the workers finish in, and a worker that dies leaves a problem for each level it
// had not finished.
#include "level_workers.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>
#include <string>

namespace ps {
namespace {

std::string Collect(int count, int jobs, int crashAt, bool& anyProblem) {
    std::string out;
    anyProblem = false;
    RunLevelChecks(
        count, jobs,
        [&](int i, int) {
            if (i == crashAt) ::raise(SIGKILL);
            if (i % 3 == 0) ::usleep(2000);  // later levels finish first on the other workers
            // A long report, so that one arrives in several reads.
            return LevelReport{"level " + std::to_string(i) + std::string(i == 4 ? 100000 : 1, '.') + "\n",
                               i == 5, true};
        },
        [&](int, const LevelReport& r) {
            std::string line = r.text;
            std::erase(line, '.');
            line.pop_back();  // the newline
            out += line + (r.problem ? " problem" : "") + "\n";
            anyProblem |= r.problem;
        });
    return out;
}

TEST(LevelWorkers, ReportsComeInLevelOrderOnAnyNumberOfWorkers) {
    std::string expected;
    for (int i = 0; i < 9; ++i) expected += "level " + std::to_string(i) + (i == 5 ? " problem" : "") + "\n";
    for (int jobs : {1, 2, 4, 20}) {
        bool problem = false;
        EXPECT_EQ(Collect(9, jobs, -1, problem), expected) << jobs << " workers";
        EXPECT_TRUE(problem);
    }
}

TEST(LevelWorkers, AWorkerThatDiesLeavesItsLevelsAsProblems) {
    bool problem = false;
    const std::string out = Collect(6, 2, 2, problem);  // worker 0 has levels 0, 2, 4: it dies at 2
    EXPECT_EQ(out,
              "level 0\nlevel 1\nlevel 2: not checked (its worker died of signal 9) problem\nlevel 3\n"
              "level 4: not checked (its worker died of signal 9) problem\nlevel 5 problem\n");
    EXPECT_TRUE(problem);
}

}  // namespace
}  // namespace ps
