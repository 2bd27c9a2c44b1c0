#pragma once
// Writes what the pointer did, frame by frame, as an input script with the frame steps that ran, so
// a headless replay runs the same frames. Records what the game saw (the pointer applied in each
// frame), not raw window events. Main thread only.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/base/math.h"
#include "platform/core/frame_system.h"

namespace ps {

class Engine;

class InputRecorder : public FrameSystem {
  public:
    /// Opens `path` for writing (replacing it); check ok() / error().
    InputRecorder(Engine& engine, const std::string& path);
    /// Writes the last frames and closes the file.
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }

    void Tick(Engine& engine, FramePhase phase) override;

  private:
    void FlushRun();
    void WriteStep(double time, const char* action, Vector2 screen, Vector2 screenSize);

    Engine& engine_;
    std::FILE* file_ = nullptr;
    std::string error_;
    int64_t runFrames_ = 0;
    float runDt_ = 0;
    Vector2 last_{};
};

}  // namespace ps
