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

#include "support/spawn_piped.h"

namespace ps::test {

class ServicesProcess {
  public:
    /// Starts the server with `arguments` (the port is always left to the system).
    explicit ServicesProcess(std::vector<std::string> arguments) {
        std::vector<std::string> all{POWERSPIRE_SERVICES_EXE};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const PipedChild child = SpawnPiped(std::move(all), false);
        pid = child.pid;
        readEnd = child.readEnd;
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
