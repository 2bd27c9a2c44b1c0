#include "platform/threads/main_thread_queue.h"

#include <exception>
#include <string>

#include "platform/log/log.h"

namespace ps {

MainThreadQueue::MainThreadQueue() {
    // Room for a busy frame's posts, so queuing in a frame does not allocate.
    constexpr size_t kRoom = 64;
    pending_.reserve(kRoom);
    running_.reserve(kRoom);
}

void MainThreadQueue::Post(SmallTask task) {
    if (!task) return;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(task));
    }
    posted_.notify_all();
}

int MainThreadQueue::Drain() {
    if (draining_) return 0;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        running_.swap(pending_);
    }
    draining_ = true;
    const int n = static_cast<int>(running_.size());
    for (auto& task : running_) {
        try {
            task();
        } catch (const std::exception& e) {
            log::Error(std::string("Main-thread task failed: ") + e.what());
        } catch (...) {
            log::Error("Main-thread task failed with an unknown exception");
        }
    }
    draining_ = false;
    running_.clear();  // keeps its capacity for the next drain
    return n;
}

int MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pending_.size());
}

bool MainThreadQueue::WaitForPost(std::chrono::duration<double> timeout) const {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !pending_.empty(); });
}

}  // namespace ps
