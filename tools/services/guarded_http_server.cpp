#include "guarded_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "bounded_worker_pool.h"
#include "deadline_stream.h"

namespace ps::services {

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits_) : limits(limits_) {}

GuardedHttpServer::~GuardedHttpServer() {
    if (listener >= 0) ::close(listener);
}

int GuardedHttpServer::Open(const std::string& host, int port, std::string& error) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        error = host + " is not an IPv4 address";
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 512) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    listener = fd;
    return ntohs(address.sin_port);
}

bool GuardedHttpServer::Serve() {
    if (listener < 0) return false;
    BoundedWorkerPool pool(limits.workers, limits.queued, [this](int socket) { ServeConnection(socket); });
    bool ok = true;
    while (!stopping) {
        pollfd p{listener, POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        if (ready < 0) {
            ok = false;
            break;
        }
        const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE) {  // out of descriptors: let some close first
                ::usleep(10000);
                continue;
            }
            ok = false;
            break;
        }
        const int yes = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (!pool.TrySubmit(socket)) Refuse(socket);
    }
    pool.Shutdown();
    return ok;
}

void GuardedHttpServer::Stop() {
    stopping = true;
}

void GuardedHttpServer::Refuse(int socket) {
    static constexpr char kBusy[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\nRetry-After: "
        "1\r\n\r\n";
    // Never waits: a client that cannot take these few bytes at once gets nothing.
    [[maybe_unused]] const ssize_t sent =
        ::send(socket, kBusy, sizeof kBusy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    ::close(socket);
}

void GuardedHttpServer::ServeConnection(int socket) {
    DeadlineStream stream(socket, limits, stopping);
    for (int served = 0; served < limits.requestsPerConnection; ++served) {
        if (served > 0 && !stream.WaitForNextRequest()) break;
        bool closed = false;
        const bool last = served + 1 == limits.requestsPerConnection || stopping;
        if (!process_request(stream, last, closed, nullptr) || closed) break;
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

}  // namespace ps::services
