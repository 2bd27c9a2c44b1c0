#pragma once
// Runs the game program (POWERSPIRE_EXE) to its end with arguments, in the test's environment, and
// gives back its exit code and output. Bounded: a run longer than `limit` is killed and fails.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace ps::test {

struct ProgramRun {
    int exitCode = -1;  // 128 + signal when it was killed
    std::string out;    // standard output and standard error, interleaved
};

/// `signalAfter` (when above zero) sends SIGTERM that long after the start.
inline ProgramRun RunProgram(std::vector<std::string> arguments,
                             std::chrono::seconds limit = std::chrono::seconds(120),
                             std::chrono::milliseconds signalAfter = std::chrono::milliseconds(0)) {
    std::vector<std::string> all{POWERSPIRE_EXE};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(all.size() + 1);
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("cannot start " + all[0]);
    }
    ProgramRun run;
    const auto started = std::chrono::steady_clock::now();
    const auto until = started + limit;
    bool signalled = signalAfter.count() <= 0;
    for (;;) {
        if (!signalled && std::chrono::steady_clock::now() >= started + signalAfter) {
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
        pollfd wait{pipeFds[0], POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 20))) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        run.out.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace ps::test
