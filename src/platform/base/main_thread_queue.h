#pragma once
// Work posted from any thread, run on the main thread when the frame loop drains the queue.
#include <functional>
#include <mutex>
#include <vector>

namespace ps {

class MainThreadQueue {
  public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /// Queues `task`; callable from any thread. An empty function is ignored.
    void Post(std::function<void()> task);
    /// Runs, in posting order, everything posted before the call; posts made while draining run at
    /// the next drain. A task that throws is logged as an error and the rest still run. Main thread only.
    /// Returns how many tasks ran.
    int Drain();
    /// Tasks waiting (any thread).
    int PendingCount() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    bool draining_ = false;  // a task that drains again is a no-op
};

}  // namespace ps
