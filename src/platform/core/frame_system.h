#pragma once
// Hook of a subsystem (tweens, physics, UI, drawing) into the frame loop.

namespace ps {

class Engine;

/// Where in the frame a system ticks. One frame:
///   drain main-thread queue, input; BeforeUpdate; Start + Update; routines; Tweens; Physics;
///   LateUpdate; AfterLateUpdate; end-of-frame routines; destroy queue; Render.
enum class FramePhase { BeforeUpdate, Tweens, Physics, AfterLateUpdate, Render };
inline constexpr int kFramePhaseCount = 5;

class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    /// Called once per frame for each phase the system was added to.
    virtual void Tick(Engine& engine, FramePhase phase) = 0;
};

}  // namespace ps
