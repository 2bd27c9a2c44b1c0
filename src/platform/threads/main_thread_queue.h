#pragma once
// Work posted from any thread, run on the main thread when the frame loop drains the queue.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/threads/small_task.h"

namespace ps {

class MainThreadQueue {
  public:
    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /// Queues `task`; callable from any thread. An empty function is ignored. A small task (a lambda
    /// of a few captures, or a std::function) is queued without allocating.
    void Post(SmallTask task);
    /// Runs, in posting order, everything posted before the call; posts made while draining run at
    /// the next drain. A task that throws is logged as an error and the rest still run. Main thread only.
    /// Returns how many tasks ran.
    int Drain();
    /// Tasks waiting (any thread).
    int PendingCount() const;
    /// Blocks until a task is waiting or `timeout` has passed; true when one is waiting. For a loop
    /// that has nothing to do but wait for work from other threads (the exit's grace period).
    bool WaitForPost(std::chrono::duration<double> timeout) const;

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable posted_;
    std::vector<SmallTask> pending_;
    std::vector<SmallTask> running_;
    bool draining_ = false;  // a task that drains again is a no-op
};

}  // namespace ps
