#pragma once
// Frame routines as C++20 coroutines.
//
//   Routine Blink(Component& self) { while (true) { co_await WaitSeconds(0.5f); ... } }
//   StartRoutine(Blink(*this));
//
// A started routine runs at once, synchronously, up to its first co_await (as in Unity). It is then
// resumed by the frame loop when its wait is over: in the routine step after Update, or after
// LateUpdate for EndOfFrame(). A wait never finishes in the frame it began, except EndOfFrame().
// co_await of another Routine runs that one nested to its end. Stopping a routine destroys its
// frames (locals run their destructors); a routine may stop itself, it then ends at its next wait.
// An exception escaping a routine ends it and is logged as an error.
// Warning: a coroutine keeps references, not copies. Do not start a temporary capturing lambda
// (`StartRoutine([&]() -> Routine {...}())` outlives its captures); use a member function or a free
// function taking its inputs by value.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "platform/base/coroutine.h"

#include "platform/core/handle.h"

namespace ps {

class Component;
struct Time;
struct RoutineState;

/// Refers to a started routine; stops resolving once it ended or was stopped.
using RoutineHandle = Handle<RoutineState>;

/// Return type of a frame routine. Move-only; owns its coroutine frame until started.
class Routine {
  public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;  // the started routine this frame belongs to
        CoHandle continuation;          // routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Frames come from a free list of their size, so starting a routine again does not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// True when it holds a coroutine frame that has not been started.
    bool IsValid() const { return static_cast<bool>(handle_); }

    /// Awaiting a routine runs it nested, to its end; its exception is rethrown here.
    struct NestedAwaiter {
        CoHandle child;
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
        void await_resume();
    };
    NestedAwaiter operator co_await() && { return {std::exchange(handle_, {})}; }

    /// Takes the frame out (used by the scheduler).
    CoHandle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(CoHandle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    CoHandle handle_;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame };

/// What a suspended routine waits for.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // GameSeconds: Time::time; RealSeconds: Time::unscaledTime
    std::function<bool()> predicate;  // Until / While
    int64_t sinceFrame = 0;           // frame in which the wait began
    uint64_t sinceTick = 0;           // scheduler step in which the wait began
};

/// Book-keeping of one started routine (owned by the RoutineScheduler).
struct RoutineState {
    Routine::CoHandle root;
    Routine::CoHandle leaf;  // innermost running frame
    Component* owner = nullptr;
    class RoutineScheduler* scheduler = nullptr;
    RoutineWait wait;
    RoutineHandle self;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

namespace detail {
/// Base of the simple waits: records the wait on the routine's state.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes after `seconds` of game time (scaled by Time::timeScale).
detail::WaitAwaiter WaitSeconds(float seconds);
/// Resumes after `seconds` of real time (not scaled).
detail::WaitAwaiter WaitRealSeconds(float seconds);
/// Resumes in the next frame's routine step.
detail::WaitAwaiter NextFrame();
/// Resumes in the first routine step (from the next frame on) in which `predicate` is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
/// Resumes in the first routine step (from the next frame on) in which `predicate` is false.
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
/// Resumes after LateUpdate of this frame.
detail::WaitAwaiter EndOfFrame();

/// Runs started routines. Owned by the Scene; main thread only.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` owned by `owner` (may be null: then only StopRoutine ends it early) and runs
    /// it to its first wait. Returns a null handle for an empty routine or one that ended at once.
    RoutineHandle Start(Routine routine, Component* owner);
    /// Stops a routine; false when it already ended.
    bool Stop(RoutineHandle handle);
    /// Stops every routine of `owner`.
    void StopAll(const Component* owner);
    /// True while the routine has neither ended nor been stopped.
    bool IsRunning(RoutineHandle handle) const;
    /// Owner of a live routine, else nullptr.
    Component* OwnerOf(RoutineHandle handle) const;
    /// Routines alive.
    int Count() const { return static_cast<int>(states_.Size()); }

    /// Resumes routines whose wait is over (every wait except EndOfFrame). Once per frame, after Update.
    void Tick();
    /// Resumes routines waiting for the end of the frame. Once per frame, after LateUpdate.
    void TickEndOfFrame();
    /// Destroys every routine.
    void Clear();

    /// Scheduler step counter (for waits begun during a step).
    uint64_t tick() const { return tick_; }
    const Time& time() const { return time_; }

  private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    bool Ready(const RoutineState& state, bool endOfFrame) const;
    void Step(bool endOfFrame);

    const Time& time_;
    SlotMap<std::unique_ptr<RoutineState>, RoutineState> states_;
    std::vector<std::unique_ptr<RoutineState>> spareStates_;  // states of ended routines, for reuse
    uint64_t tick_ = 0;
};

}  // namespace ps
