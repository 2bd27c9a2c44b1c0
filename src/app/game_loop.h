#pragma once
// Drives the engine when no window does it.
#include <cstdint>

namespace ps {

class Engine;
class Settings;

/// The setting of the exit's grace period in seconds (ExitGrace::kDefaultSeconds unless set).
inline constexpr const char* kExitGraceSetting = "exit.grace_seconds";
/// Registers the setting's default.
void RegisterExitGrace(ps::Settings& settings);
/// At a normal exit: gives the work in flight (requests and what stores their answers) the grace
/// period of the setting to finish, running frames of no game time; returns when all of it is done
/// or its time is up.
void FinishInFlightWork(ps::Engine& engine, const ps::Settings& settings);

/// Runs `frames` frames of 1/60 s each, as fast as possible (stops early when quit is asked).
void RunFrames(ps::Engine& engine, int64_t frames);
/// Runs on the real clock at the target frame rate (60 when unset), sleeping between frames, until quit.
void RunUntilQuit(ps::Engine& engine);
/// SIGINT and SIGTERM ask the engine to quit at its next frame.
void InstallQuitSignals(ps::Engine& engine);
/// Hands a SIGINT or SIGTERM caught since the last call to the engine as a quit request; for loops
/// that drive the frames themselves (a headless input script).
void ForwardQuitSignal(ps::Engine& engine);

}  // namespace ps
