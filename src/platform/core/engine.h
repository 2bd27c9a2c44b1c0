#pragma once
// The engine: one scene, its clock, input, main-thread queue, object pool and injection container,
// the managers of the layers above that run on it (tweens, physics, drawing, UI events), and the
// frame loop. Components reach it through Component::engine(). One frame (RunFrame):
//   1 drain the main-thread queue   2 apply fed input   3 systems: BeforeUpdate
//   4 Start, Update                 5 routines          6 systems: Tweens, Physics
//   7 LateUpdate                    8 systems: AfterLateUpdate    9 end-of-frame routines
//   10 destroy queue                11 systems: Render
// Main thread only.
#include <array>
#include <memory>
#include <vector>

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

class AudioBackend;
class PhysicsWorld;
class Renderer2D;
class TweenManager;
namespace ui {
class EventSystem;
}

class Engine {
  public:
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

    /// The managers that run on this engine, each attached by its own constructor (the audio backend
    /// by AttachTo) and detached by its destructor (platform/tween, physics, render, ui, audio);
    /// nullptr while there is none.
    TweenManager* tweens() const { return tweens_; }
    PhysicsWorld* physics() const { return physics_; }
    Renderer2D* renderer() const { return renderer_; }
    ui::EventSystem* uiEvents() const { return uiEvents_; }
    AudioBackend* audio() const { return audio_; }
    /// Attaches `manager` (a second one of a kind replaces the first, with a warning); Detach clears
    /// the slot only when it holds `manager`.
    void Attach(TweenManager& manager);
    void Attach(PhysicsWorld& manager);
    void Attach(Renderer2D& manager);
    void Attach(ui::EventSystem& manager);
    void Attach(AudioBackend& manager);
    void Detach(const TweenManager& manager);
    void Detach(const PhysicsWorld& manager);
    void Detach(const Renderer2D& manager);
    void Detach(const ui::EventSystem& manager);
    void Detach(const AudioBackend& manager);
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

    /// Expires when the engine is destroyed: for an attachment that may outlive it (an audio backend).
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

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
    TweenManager* tweens_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    Renderer2D* renderer_ = nullptr;
    ui::EventSystem* uiEvents_ = nullptr;
    AudioBackend* audio_ = nullptr;
    std::array<std::vector<FrameSystem*>, kFramePhaseCount> systems_;
    int tickingSystems_ = 0;
    bool systemHoles_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};

}  // namespace ps
