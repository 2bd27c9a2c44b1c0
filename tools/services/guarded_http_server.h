#pragma once
// cpp-httplib's routing and answers behind our own accepting: a bounded pool of workers, and every
// connection read and written through a DeadlineStream, so clients that send slowly, stay silent or
// read slowly are cut off after their time-outs and cannot starve the others.
#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>

#include "connection_limits.h"

namespace ps::services {

class BoundedWorkerPool;

class GuardedHttpServer : public httplib::Server {
  public:
    explicit GuardedHttpServer(ConnectionLimits limits);
    ~GuardedHttpServer() override;

    /// Listens on `host`:`port` (0: a free port); returns the port, or -1 with `error`.
    int Open(const std::string& host, int port, std::string& error);
    /// Accepts and serves until Stop; false when accepting failed.
    bool Serve();
    /// Ends Serve from any thread: stops accepting, cuts idle and slow connections, lets the workers
    /// finish what they are answering. Safe before Serve has begun.
    void Stop();

    const ConnectionLimits& Limits() const { return limits; }

  private:
    void ServeConnection(int socket);
    static void Refuse(int socket);

    ConnectionLimits limits;
    int listener = -1;
    std::atomic<bool> stopping{false};
};

}  // namespace ps::services
