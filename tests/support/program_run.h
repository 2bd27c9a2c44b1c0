#pragma once
// Runs the game program (POWERSPIRE_EXE) to its end with arguments, in the test's environment, and
// gives back its exit code and output. Bounded: a run longer than `limit` is killed and fails.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/spawn_piped.h"

namespace ps::test {

struct ProgramRun {
    int exitCode = -1;  // 128 + signal when it was killed
    std::string out;    // standard output and standard error, interleaved
};

/// `signalOnceSaid` (when not empty) sends SIGTERM once the output holds that text: a signal sent
/// by the clock may come before the program has set up its handling (a slow or sanitized start).
inline ProgramRun RunProgram(std::vector<std::string> arguments,
                             std::chrono::seconds limit = std::chrono::seconds(120),
                             const std::string& signalOnceSaid = {}) {
    std::vector<std::string> all{POWERSPIRE_EXE};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const PipedChild child = SpawnPiped(std::move(all), true);
    const pid_t pid = child.pid;
    const int output = child.readEnd;
    ProgramRun run;
    const auto until = std::chrono::steady_clock::now() + limit;
    bool signalled = signalOnceSaid.empty();
    for (;;) {
        if (!signalled && run.out.find(signalOnceSaid) != std::string::npos) {
            ::kill(pid, SIGTERM);
            signalled = true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            run.out += "\n[killed: the run took longer than its limit]";
            break;
        }
        pollfd wait{output, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 20))) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(output, buffer, sizeof buffer);
        if (got <= 0) break;
        run.out.append(buffer, static_cast<size_t>(got));
    }
    ::close(output);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace ps::test
