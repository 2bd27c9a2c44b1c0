#include "bounded_worker_pool.h"

#include <algorithm>

namespace ps::services {

BoundedWorkerPool::BoundedWorkerPool(int workers, std::size_t queued, std::function<void(int)> serve_)
    : serve(std::move(serve_)), capacity(queued) {
    const int count = std::max(1, workers);
    threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) threads.emplace_back([this] { Work(); });
}

BoundedWorkerPool::~BoundedWorkerPool() {
    Shutdown();
}

bool BoundedWorkerPool::TrySubmit(int socket) {
    {
        std::lock_guard lock(mutex);
        if (stopping || sockets.size() >= capacity) return false;
        sockets.push_back(socket);
    }
    ready.notify_one();
    return true;
}

void BoundedWorkerPool::Shutdown() {
    {
        std::lock_guard lock(mutex);
        if (stopping && threads.empty()) return;
        stopping = true;
    }
    ready.notify_all();
    for (std::thread& t : threads)
        if (t.joinable()) t.join();
    threads.clear();
}

void BoundedWorkerPool::Work() {
    for (;;) {
        int socket = -1;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [this] { return stopping || !sockets.empty(); });
            if (sockets.empty()) return;  // stopping, nothing left
            socket = sockets.front();
            sockets.pop_front();
        }
        serve(socket);
    }
}

}  // namespace ps::services
