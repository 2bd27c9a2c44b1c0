#pragma once
// Work given a short time to end before the program exits: requests in flight and the steps that
// store their answers. Whoever starts such work adds it here while it runs; at a normal exit (frames
// reached, window closed, SIGTERM) the driving loop calls Finish, which runs frames of no game time
// (the main-thread queue drains, routines waiting for an answer go on, nothing moves on screen) until
// nothing is pending or each piece of work has had its time. Main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ps {

class Engine;

class ExitGrace {
  public:
    /// The grace period unless a setting says otherwise: at most this long for anything at exit.
    static constexpr double kDefaultSeconds = 2.0;

    ExitGrace();
    ~ExitGrace();
    ExitGrace(const ExitGrace&) = delete;
    ExitGrace& operator=(const ExitGrace&) = delete;

    /// One piece of registered work; it leaves the list when this handle goes (or is reset), so the
    /// owner's lifetime bounds it. Move-only.
    class Work {
      public:
        Work() = default;
        Work(Work&& other) noexcept;
        Work& operator=(Work&& other) noexcept;
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;
        ~Work();
        void Reset();
        explicit operator bool() const { return id != 0; }

      private:
        friend class ExitGrace;
        struct List;
        Work(std::weak_ptr<List> owner, int entry) : list(std::move(owner)), id(entry) {}
        std::weak_ptr<List> list;
        int id = 0;
    };

    /// Adds work that is pending while `pending()` answers true. At exit it is waited for at most
    /// `maxSeconds` (its own time-out; infinity for work without one) and never longer than the grace
    /// period. `atExit`, when given, runs once as the exit begins, before anything is waited for:
    /// work that only starts at exit (a last upload) starts there.
    [[nodiscard]] Work Add(std::string name, double maxSeconds, std::function<bool()> pending,
                           std::function<void()> atExit = {});

    /// Names of the registered work that is pending now.
    std::vector<std::string> PendingNames() const;

    /// What Finish did: how long it waited and what it had to leave unfinished.
    struct Outcome {
        double seconds = 0;
        std::vector<std::string> finished;  // pending at the start, done by the end
        std::vector<std::string> left;      // still pending when its time ran out
    };
    /// Runs frames of no game time on `engine` until no work is pending, each piece given at most
    /// min(its maxSeconds, graceSeconds) of real time from now, then one more frame so that what
    /// checks once per frame sees the answers; logs what it waited for and what it left. Returns at
    /// once, running nothing, when nothing is pending. Must not be called from inside a frame.
    Outcome Finish(Engine& engine, double graceSeconds);

  private:
    std::shared_ptr<Work::List> list;
};

}  // namespace ps
