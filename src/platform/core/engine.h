#pragma once
// The engine: one scene, its clock, input, main-thread queue, object pool and injection container,
// and the frame loop. One frame (RunFrame):
//   1 drain the main-thread queue   2 apply fed input   3 systems: BeforeUpdate
//   4 Start, Update                 5 routines          6 systems: Tweens, Physics
//   7 LateUpdate                    8 systems: AfterLateUpdate    9 end-of-frame routines
//   10 destroy queue                11 systems: Render
// Main thread only.
#include <array>
#include <vector>

#include "platform/base/current.h"
#include "platform/base/event.h"
#include "platform/core/container.h"
#include "platform/core/exit_grace.h"
#include "platform/core/frame_system.h"
#include "platform/core/input.h"
#include "platform/core/object_pool.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/threads/main_thread_queue.h"

namespace ps {

class Engine {
  public:
    /// Becomes Current<Engine>() while it is the newest engine alive.
    Engine();
    /// Tears the scene down (OnDisable, OnDestroy) while the services still exist.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame of `unscaledDt` real seconds (a negative or non-finite step counts as 0, with an
    /// error). Must not re-enter: a call from inside a frame is refused with an error.
    void RunFrame(float unscaledDt);

    Scene& scene() { return scene_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    ObjectPool& pool() { return pool_; }
    Container& container() { return container_; }
    /// Work that a normal exit gives a short time to finish (requests in flight, see ExitGrace).
    ExitGrace& exitGrace() { return exitGrace_; }

    /// Adds a system to a phase (systems tick in the order they were added; adding twice is ignored).
    void AddSystem(FramePhase phase, FrameSystem& system);
    /// Removes a system from a phase (safe while systems tick).
    void RemoveSystem(FramePhase phase, FrameSystem& system);
    /// Removes a system from every phase.
    void RemoveSystem(FrameSystem& system);

    /// Fired once when the engine shuts down, before the scene is torn down (save, flush, clear singletons).
    Event<> onApplicationQuit;

    /// Asks the loop that drives the engine to stop after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void TickSystems(FramePhase phase);

    ExitGrace exitGrace_;  // before the scene, so work registered by components outlives it
    Time time_;
    Input input_;
    MainThreadQueue mainThread_;
    Scene scene_;
    ObjectPool pool_;
    Container container_;
    std::array<std::vector<FrameSystem*>, kFramePhaseCount> systems_;
    int tickingSystems_ = 0;
    bool systemHoles_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
};

/// Makes `engine` Current<Engine>() while it lives (for work on one engine outside its frames; RunFrame
/// and the teardown open one too). Current<Engine>() is the engine of the newest scope, else the newest
/// engine alive, or nullptr.
class EngineScope {
  public:
    explicit EngineScope(Engine& engine);

  private:
    CurrentInstance<Engine> current_;
};

}  // namespace ps
