#pragma once
// GoogleTest fixture around the headless runner: a seeded engine on a stepped clock.
#include <gtest/gtest.h>

#include "platform/core/headless_runner.h"

namespace ps::test {

class HarnessTest : public ::testing::Test {
  protected:
    static constexpr uint32_t kSeed = 1234;

    HeadlessRunner runner{kSeed};

    Engine& engine() { return runner.engine(); }
    Scene& scene() { return runner.scene(); }
    Time& time() { return runner.time(); }
    Input& input() { return runner.input(); }
    /// Runs `frames` frames of the default step.
    void Step(int frames = 1) { runner.Step(frames); }
};

}  // namespace ps::test
