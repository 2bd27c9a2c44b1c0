#include "platform/services/process_launch.h"

#include "platform/log/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace ps {

bool SpawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // posix_spawnp wants char* but does not modify the strings; the pointers borrow from
    // `arguments`, which outlives the call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value, so strerror gets rc and not errno.
    const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        log::Warning("Cannot start " + arguments[0] + ": " + std::strerror(rc));
        return false;
    }
    // Reap the child when it ends so it leaves no zombie; nobody waits for its result.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace ps
