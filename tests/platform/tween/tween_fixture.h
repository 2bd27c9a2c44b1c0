#pragma once
// A hand-ticked TweenManager with an engine whose scene provides target objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"

namespace ps::test {

class TweenTest : public ::testing::Test {
  protected:
    Engine engine;        // its scene holds the targets; not run unless a test says so
    TweenManager tweens;  // ticked by Tick()
    std::vector<std::string> events;

    /// `frames` ticks of `dt` seconds on both clocks.
    void Tick(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Tick(dt, dt);
    }
    GameObject& Object(std::string name = "object") { return engine.scene().CreateObject(std::move(name)); }
    /// A callback that records `what`.
    std::function<void()> Note(std::string what) {
        return [this, what = std::move(what)]() { events.push_back(what); };
    }
};

}  // namespace ps::test
