#pragma once
// Starts a program with its standard output (and, when asked, its standard error) on a pipe the test
// reads; the child inherits the test's environment.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace ps::test {

struct PipedChild {
    pid_t pid = -1;
    int readEnd = -1;  // the child's output; the caller closes it
};

/// `command` is the program followed by its arguments. Throws std::runtime_error when it cannot start.
inline PipedChild SpawnPiped(std::vector<std::string> command, bool withErrors) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (auto& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (withErrors) posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    PipedChild child;
    const int spawned = ::posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + command.front());
    }
    child.readEnd = fds[0];
    return child;
}

}  // namespace ps::test
