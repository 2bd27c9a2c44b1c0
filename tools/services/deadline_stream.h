#pragma once
// A connection's socket as cpp-httplib reads and writes it, with deadlines: the request must arrive
// whole before its read deadline, no silence may last longer than the idle time-out, and the answer
// must be taken before its write deadline. A read or write past them fails, which ends the
// connection; so does the server's stop.
#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>

#include "connection_limits.h"

namespace ps::services {

class DeadlineStream final : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;

    /// `stopping` is read while waiting; true ends every wait at once.
    DeadlineStream(int socket, const ConnectionLimits& limits, const std::atomic<bool>& stopping);

    /// A new request begins: its read deadline starts now.
    void BeginRequest();
    /// Waits, up to the idle time-out, for the first byte of another request on a kept-alive
    /// connection; false when none comes (or the server stops).
    bool WaitForNextRequest();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd; }

  private:
    // Waits for `events` until `deadline` but no longer than `idle` of silence; true when ready.
    bool Wait(short events, Clock::time_point deadline) const;

    int fd;
    ConnectionLimits limits;
    // Bytes received but not yet read: headers are read a byte at a time, the socket is not.
    std::array<char, 4096> buffer{};
    std::size_t bufferStart = 0;
    std::size_t bufferEnd = 0;
    const std::atomic<bool>& stopping;
    Clock::time_point readDeadline;
    Clock::time_point writeDeadline;
    bool writing = false;
};

}  // namespace ps::services
