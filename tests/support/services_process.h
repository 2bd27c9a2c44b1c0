#pragma once
// Runs powerspire-services on a free loopback port for the life of a test and reads its address
// from the first line it prints. Bounded: a server that says nothing within 10 s fails the start.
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

class ServicesProcess {
  public:
    /// Starts the server with `arguments` (the port is always left to the system).
    explicit ServicesProcess(std::vector<std::string> arguments) {
        std::vector<std::string> all{POWERSPIRE_SERVICES_EXE};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        argv.reserve(all.size() + 1);
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        readEnd = out[0];
        if (spawned != 0) throw std::runtime_error("cannot start " + all[0]);
        const std::string line = ReadLine(std::chrono::seconds(10));
        const auto at = line.find("http://127.0.0.1:");
        if (at == std::string::npos)
            throw std::runtime_error("powerspire-services printed no address: " + line);
        address = line.substr(at);
    }
    ~ServicesProcess() { Stop(); }
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    /// "http://127.0.0.1:<port>".
    std::string address;
    std::string ConfigUrl() const { return address + "/remote-config"; }

    /// Ends the server and waits for it.
    void Stop() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = -1;
        }
        if (readEnd >= 0) ::close(readEnd);
        readEnd = -1;
    }

  private:
    std::string ReadLine(std::chrono::milliseconds limit) {
        std::string line;
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            pollfd wait{readEnd, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(readEnd, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }

    pid_t pid = -1;
    int readEnd = -1;
};

}  // namespace ps::test
