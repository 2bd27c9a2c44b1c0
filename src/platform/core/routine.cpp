#include "platform/core/routine.h"

#include <new>
#include <string>

#include "platform/core/time.h"
#include "platform/log/log.h"

namespace ps {

// ---- coroutine plumbing ----

namespace {

// Free lists of routine frames by size, in steps of kFrameStep bytes; larger frames use the heap.
// A frame is made and destroyed on one thread (routines run on the main thread).
class RoutineFramePool {
  public:
    static constexpr std::size_t kFrameStep = 64;
    static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB

    ~RoutineFramePool() {
        for (FreeFrame*& head : free_)
            while (head) ::operator delete(std::exchange(head, head->next));
        closed_ = true;  // frames destroyed later (static objects) go straight back to the heap
    }
    // The block is always the full size of its class, so any later frame of that class fits in it.
    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses || closed_) return ::operator new((c + 1) * kFrameStep);
        if (FreeFrame* frame = free_[c]) {
            free_[c] = frame->next;
            return frame;
        }
        return ::operator new((c + 1) * kFrameStep);
    }
    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses || closed_) return ::operator delete(frame);
        // The link to the next free block is written into the dead frame's own memory, so the list
        // needs no storage of its own.
        free_[c] = new (frame) FreeFrame{free_[c]};
    }

  private:
    struct FreeFrame {
        FreeFrame* next;
    };
    // Sizes 1 to 64 give class 0 and 65 gives class 1; 2048 gives 31, the last pooled class, and
    // 2049 gives 32, which goes to the heap.
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kFrameStep; }
    FreeFrame* free_[kClasses] = {};
    bool closed_ = false;
};

RoutineFramePool& FramePool() {
    // One pool per thread, so the lists need no lock.
    thread_local RoutineFramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return FramePool().Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    FramePool().Give(frame, size);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The parent becomes the leaf again before control passes to it, so its next wait resumes
        // the parent and not the finished child.
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->done = true;
    // Nothing is left to continue, so control returns to the resume() call in
    // RoutineScheduler::Resume, which then finishes the routine.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(CoHandle parent) noexcept {
    RoutineState* state = parent.promise().state;
    // The child shares the parent's state, so a wait made at any depth is recorded where the
    // scheduler looks. Returning the child's handle starts it straight away.
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state) state->leaf = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() {
    // Carries the child's exception into the awaiting routine, which may catch it; uncaught, it
    // climbs level by level to the root, where Resume logs it.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void detail::WaitAwaiter::await_suspend(Routine::CoHandle h) {
    RoutineState* state = h.promise().state;
    if (!state || !state->scheduler) return;
    const Time& t = state->scheduler->time();
    state->wait = std::move(wait);
    // The stamps go on after the move, which replaces the whole wait.
    state->wait.sinceFrame = t.frameCount;
    state->wait.sinceTick = state->scheduler->tick();
    // Turns the duration into a deadline: 0.5 s awaited at time 3.0 gives until = 3.5.
    if (state->wait.kind == WaitKind::GameSeconds) state->wait.until += t.time;
    if (state->wait.kind == WaitKind::RealSeconds) state->wait.until += t.unscaledTime;
}

namespace {
detail::WaitAwaiter MakeWait(WaitKind kind, double amount = 0, std::function<bool()> predicate = {}) {
    RoutineWait w;
    w.kind = kind;
    w.until = amount;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}
}  // namespace

detail::WaitAwaiter WaitSeconds(float seconds) {
    return MakeWait(WaitKind::GameSeconds, seconds);
}
detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return MakeWait(WaitKind::RealSeconds, seconds);
}
detail::WaitAwaiter NextFrame() {
    return MakeWait(WaitKind::NextFrame);
}
detail::WaitAwaiter EndOfFrame() {
    return MakeWait(WaitKind::EndOfFrame);
}
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    // Calling an empty std::function would throw inside Ready, so an empty predicate becomes a
    // one-frame wait.
    if (!predicate) return MakeWait(WaitKind::NextFrame);
    return MakeWait(WaitKind::Until, 0, std::move(predicate));
}
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    if (!predicate) return MakeWait(WaitKind::NextFrame);
    return MakeWait(WaitKind::While, 0, std::move(predicate));
}

// ---- scheduler ----

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::CoHandle h = routine.Release();
    if (!h) return {};
    std::unique_ptr<RoutineState> owned;
    if (spareStates_.empty()) {
        owned = std::make_unique<RoutineState>();
        spareStates_.reserve(states_.Capacity() + 1);  // room to keep every state when it ends
    } else {
        owned = std::move(spareStates_.back());
        spareStates_.pop_back();
        *owned = RoutineState{};
    }
    RoutineState& state = *owned;
    state.root = state.leaf = h;
    state.owner = owner;
    state.scheduler = this;
    h.promise().state = &state;
    const RoutineHandle handle = states_.Insert(std::move(owned));
    // Set before the first resume, because the routine may end during it and Finish finds its slot
    // through this handle.
    state.self = handle;
    Resume(state);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    // A fresh wait of kind None, stamped with the current frame, makes a routine that suspends
    // without recording a wait come back in the next frame.
    state.wait = RoutineWait{};
    state.wait.sinceFrame = time_.frameCount;
    state.wait.sinceTick = tick_;
    // The state lives on the heap behind a unique_ptr, so this reference holds even if the routine
    // starts others and the slot map grows.
    state.leaf.resume();
    state.running = false;
    if (state.root.done() || state.done) {
        if (const auto& error = state.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                log::Error(std::string("A routine ended with an exception: ") + e.what());
            } catch (...) {
                log::Error("A routine ended with an unknown exception");
            }
        }
        Finish(state);
    } else if (state.stopRequested) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Copied out because the state may be destroyed by the time the slot is removed.
    const RoutineHandle handle = state.self;
    Routine::CoHandle root = std::exchange(state.root, {});
    state.leaf = {};
    // Set before the frames are destroyed, so a local's destructor that calls Stop on this routine
    // gets false and does not finish it twice.
    state.done = true;
    // Destroying the root frame destroys nested frames through their awaiters.
    if (root) root.destroy();
    // The slot is looked up only now, since those destructors may have changed the map. The state
    // is kept only while spareStates_ has room, so ending a routine does not allocate here.
    if (auto* owned = states_.Get(handle); owned && spareStates_.size() < spareStates_.capacity())
        spareStates_.push_back(std::move(*owned));
    states_.Remove(handle);
}

bool RoutineScheduler::Stop(RoutineHandle handle) {
    auto* owned = states_.Get(handle);
    if (!owned) return false;
    RoutineState& state = **owned;
    if (state.stopRequested || state.done) return false;  // done: being finished right now
    // Only a suspended coroutine may be destroyed, so a running one is just marked, and Resume
    // finishes it once it suspends.
    if (state.running) {
        // It is on the call stack: it ends when it next suspends.
        state.stopRequested = true;
        state.owner = nullptr;
        return true;
    }
    Finish(state);
    return true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < states_.Capacity(); ++i) {
        auto* owned = states_.SlotAt(i);
        if (owned && (*owned)->owner == owner) Stop((*owned)->self);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto* owned = states_.Get(handle);
    return owned && !(*owned)->stopRequested && !(*owned)->done;
}

Component* RoutineScheduler::OwnerOf(RoutineHandle handle) const {
    auto* owned = states_.Get(handle);
    return owned ? (*owned)->owner : nullptr;
}

bool RoutineScheduler::Ready(const RoutineState& state, bool endOfFrame) const {
    const RoutineWait& w = state.wait;
    // Two steps run per frame, so end-of-frame waits compare ticks, not frames. A wait begun in
    // step 7, the routine step, is ready in step 8 of the same frame; one begun in step 8 itself
    // has to wait for step 10.
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame && w.sinceTick < tick_;
    // Keeps every other wait from ending in the frame it began, even WaitSeconds(0).
    if (w.kind == WaitKind::EndOfFrame || w.sinceFrame >= time_.frameCount) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return time_.time >= w.until;
        case WaitKind::RealSeconds:
            return time_.unscaledTime >= w.until;
        case WaitKind::Until:
            return w.predicate();
        case WaitKind::While:
            return !w.predicate();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::Step(bool endOfFrame) {
    ++tick_;
    // Routines started during the step land in new or freed slots; their wait began in this step
    // (or this frame), so they are not resumed again here.
    const size_t n = states_.Capacity();
    for (size_t i = 0; i < n; ++i) {
        // Fetched anew on each pass, because a resumed routine can stop others and empty their
        // slots.
        auto* owned = states_.SlotAt(i);
        if (!owned) continue;
        RoutineState& state = **owned;
        if (state.running || state.stopRequested || state.done) continue;
        if (Ready(state, endOfFrame)) Resume(state);
    }
}

void RoutineScheduler::Tick() {
    Step(false);
}
void RoutineScheduler::TickEndOfFrame() {
    Step(true);
}

void RoutineScheduler::Clear() {
    for (size_t i = 0; i < states_.Capacity(); ++i) {
        auto* owned = states_.SlotAt(i);
        // A running routine is passed over, as its coroutine is not suspended and must not be
        // destroyed.
        if (owned && !(*owned)->running) Finish(**owned);
    }
}

}  // namespace ps
