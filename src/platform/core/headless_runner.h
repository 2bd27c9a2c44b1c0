#pragma once
// Runs an Engine without a window on a stepped clock, for tests, tools and benchmarks. Pointer
// injection goes through Input's feeding side, the path the window backend uses; each injection
// runs one frame so the game sees it.
#include <cstdint>
#include <functional>

#include "platform/base/math.h"
#include "platform/core/engine.h"

namespace ps {

class HeadlessRunner {
  public:
    static constexpr float kDefaultDt = 1.0f / 60.0f;

    /// Re-seeds Random::Shared() with `seed` and boots an empty engine.
    explicit HeadlessRunner(uint32_t seed = 1234);
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    Time& time() { return engine_.time(); }
    Input& input() { return engine_.input(); }

    /// Restarts Random::Shared() from `seed`.
    void Seed(uint32_t seed);
    /// Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = kDefaultDt);
    /// Runs frames of `dt` until `seconds` of real time have passed (at least one frame when seconds > 0).
    void RunFor(float seconds, float dt = kDefaultDt);
    /// Runs frames until `pred` holds (checked before each frame) or `maxSeconds` of real time pass;
    /// returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt = kDefaultDt);

    /// Pointer goes down at a screen point (window pixels, origin top-left); runs one frame.
    void PressAt(Vector2 screen);
    /// Pointer moves to a screen point; runs one frame.
    void MoveTo(Vector2 screen);
    /// Pointer goes up at a screen point; runs one frame.
    void ReleaseAt(Vector2 screen);
    /// Press at `from`, move in `frames` even steps (at least 1), release at `to`.
    void Drag(Vector2 from, Vector2 to, int frames = 10);
    /// Press and release at one point in the same frame.
    void TapAt(Vector2 screen);

    /// Frame step used by the pointer helpers.
    float dt = kDefaultDt;

  private:
    Engine engine_;
};

}  // namespace ps
