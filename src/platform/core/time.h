#pragma once
// Clock of the frame loop, advanced once per frame by the engine.
#include <cstdint>

namespace ps {

struct Time {
    float time = 0;                  // game time since start-up, seconds (scaled)
    float unscaledTime = 0;          // seconds since start-up, not scaled
    float deltaTime = 0;             // game seconds of this frame: min(frame, maximumDeltaTime) * timeScale
    float unscaledDeltaTime = 0;     // real seconds of this frame
    float realtimeSinceStartup = 0;  // seconds since start-up (the stepped clock in headless runs)
    float timeScale = 1;             // game-time speed; 0 pauses game time, not real time
    float maximumDeltaTime = 1.0f / 3.0f;  // cap of one frame's game step, seconds
    int64_t frameCount = 0;                // frames begun since start-up
    int targetFrameRate = -1;  // frames per second the window loop aims at; -1: as fast as vsync allows
};

}  // namespace ps
