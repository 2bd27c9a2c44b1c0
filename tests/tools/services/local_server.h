#pragma once
// powerspire-services' server run inside the test program on a free loopback port, with raw
// socket helpers for clients that misbehave.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "services_server.h"

namespace ps::test {

class LocalServer {
  public:
    LocalServer(services::ServiceFiles files, services::ConnectionLimits limits = {},
                services::CollectorOptions collector = {}, std::string token = {})
        : server(std::move(files), std::move(token), {}, limits, std::move(collector)) {
        port = server.Bind(0);
        if (port <= 0) throw std::runtime_error("cannot listen on 127.0.0.1");
        serving = std::thread([this] { server.Listen(); });
    }
    ~LocalServer() {
        server.Stop();
        serving.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }

    services::ServicesServer server;
    int port = 0;

  private:
    std::thread serving;
};

/// A connected TCP socket to 127.0.0.1:`port`, closed at scope end.
class RawClient {
  public:
    explicit RawClient(int port) : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect");
    }
    ~RawClient() {
        if (fd >= 0) ::close(fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    /// False once the server has hung up.
    bool Send(const std::string& bytes) {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    /// Everything the server sends until it hangs up or `seconds` pass.
    std::string ReceiveAll(double seconds) {
        std::string text;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                closedByServer = true;
                break;
            }
            text.append(chunk, static_cast<size_t>(n));
        }
        return text;
    }
    /// Whether the server has closed the connection (waits up to `seconds`).
    bool Closed(double seconds) {
        ReceiveAll(seconds);
        return closedByServer;
    }

    int fd;
    bool closedByServer = false;
};

}  // namespace ps::test
