#pragma once
// Drives the engine when no window does it.
#include <cstdint>

namespace ps {

class Engine;

/// Runs `frames` frames of 1/60 s each, as fast as possible (stops early when quit is asked).
void RunFrames(ps::Engine& engine, int64_t frames);
/// Runs on the real clock at the target frame rate (60 when unset), sleeping between frames, until quit.
void RunUntilQuit(ps::Engine& engine);
/// SIGINT and SIGTERM ask the engine to quit at its next frame.
void InstallQuitSignals(ps::Engine& engine);

}  // namespace ps
