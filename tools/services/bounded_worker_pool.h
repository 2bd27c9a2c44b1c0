#pragma once
// A fixed number of worker threads serving a bounded queue of accepted connections. A connection
// that finds the queue full is not queued: the caller refuses it at once, so a crowd of clients can
// never make the server hold more than `workers + queued` of them.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ps::services {

class BoundedWorkerPool {
  public:
    /// Starts `workers` threads (at least one) that call `serve` with each submitted socket.
    BoundedWorkerPool(int workers, std::size_t queued, std::function<void(int socket)> serve);
    /// Serves what is queued, then joins the workers.
    ~BoundedWorkerPool();
    BoundedWorkerPool(const BoundedWorkerPool&) = delete;
    BoundedWorkerPool& operator=(const BoundedWorkerPool&) = delete;

    /// Queues `socket` for a worker; false (nothing queued) when the queue is full or shut down.
    bool TrySubmit(int socket);
    /// Lets the workers finish what is queued and joins them. Idempotent.
    void Shutdown();

  private:
    void Work();

    std::function<void(int)> serve;
    std::size_t capacity;
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<int> sockets;
    std::vector<std::thread> threads;
    bool stopping = false;
};

}  // namespace ps::services
