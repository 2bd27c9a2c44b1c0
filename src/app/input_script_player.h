#pragma once
// Plays an input script through the pointer path the window uses. Headless, Run drives the frames
// itself (the script's own frames when it has them); in a window the player ticks after each frame
// and feeds what is due before the next one. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

#include "app/input_script.h"
#include "platform/core/frame_system.h"

namespace ps {

class Engine;

class InputScriptPlayer : public FrameSystem {
  public:
    InputScriptPlayer(Engine& engine, InputScript script);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    /// Headless: runs the script to its end (then `settleFrames` more 1/60 s frames), at most
    /// `maxFrames` frames in all, stopping early when quit is asked; `beforeFrame` runs before each
    /// frame (the program forwards quit signals there). Returns the frames run.
    int64_t Run(int64_t settleFrames = 60, int64_t maxFrames = std::numeric_limits<int64_t>::max(),
                const std::function<void()>& beforeFrame = {});
    /// In a window: starts feeding events by the clock after every frame.
    void AttachToFrames();

    bool finished() const { return next_ >= script_.lines.size(); }
    void Tick(Engine& engine, FramePhase phase) override;

  private:
    void Feed(const PointerStep& step);

    Engine& engine_;
    InputScript script_;
    size_t next_ = 0;
    bool attached_ = false;
};

}  // namespace ps
