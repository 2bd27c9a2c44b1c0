#include "deadline_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ps::services {
namespace {

constexpr auto kStopCheck = std::chrono::milliseconds(100);

DeadlineStream::Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<DeadlineStream::Clock::duration>(std::chrono::duration<double>(s));
}

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

DeadlineStream::DeadlineStream(int socket, const ConnectionLimits& limits_,
                               const std::atomic<bool>& stopping_)
    : fd(socket), limits(limits_), stopping(stopping_) {
    BeginRequest();
}

void DeadlineStream::BeginRequest() {
    readDeadline = Clock::now() + Seconds(limits.readSeconds);
    writing = false;
}

bool DeadlineStream::WaitForNextRequest() {
    if (bufferStart == bufferEnd && !Wait(POLLIN, Clock::now() + Seconds(limits.idleSeconds))) return false;
    BeginRequest();
    return true;
}

bool DeadlineStream::Wait(short events, Clock::time_point deadline) const {
    const auto idleEnd = Clock::now() + Seconds(limits.idleSeconds);
    const auto end = std::min(deadline, idleEnd);
    for (;;) {
        if (stopping) return false;
        const auto now = Clock::now();
        if (now >= end) return false;
        const auto slice = std::min<Clock::duration>(end - now, kStopCheck);
        pollfd p{fd, events, 0};
        const int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count());
        const int ready = ::poll(&p, 1, ms);
        if (ready > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready < 0 && errno != EINTR) return false;
    }
}

bool DeadlineStream::is_readable() const {
    return bufferStart < bufferEnd || Wait(POLLIN, readDeadline);
}

bool DeadlineStream::is_writable() const {
    return Wait(POLLOUT, writing ? writeDeadline : Clock::now() + Seconds(limits.writeSeconds));
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (bufferStart == bufferEnd) {
        if (Clock::now() >= readDeadline || stopping) return -1;
        ssize_t n = -1;
        for (;;) {  // what has arrived is taken without waiting; only an empty socket is waited on
            n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (n >= 0) break;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            if (!Wait(POLLIN, readDeadline)) return -1;
        }
        if (n == 0) return 0;
        bufferStart = 0;
        bufferEnd = static_cast<std::size_t>(n);
    }
    const std::size_t taken = std::min(size, bufferEnd - bufferStart);
    std::memcpy(ptr, buffer.data() + bufferStart, taken);
    bufferStart += taken;
    return static_cast<ssize_t>(taken);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (!writing) {  // the answer begins: it has its own deadline from here
        writing = true;
        writeDeadline = Clock::now() + Seconds(limits.writeSeconds);
    }
    for (;;) {
        const ssize_t n = ::send(fd, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (Clock::now() >= writeDeadline || !Wait(POLLOUT, writeDeadline)) return -1;
    }
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
}

}  // namespace ps::services
