#pragma once
// An engine whose scene provides target objects, with its tween manager ticked by hand (Tick) unless a
// test lets the engine's frames tick it (RunOnFrames). The helpers make tweens on that manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"

namespace ps::test {

class TweenTest : public ::testing::Test {
  protected:
    Engine engine;  // its scene holds the targets; not run unless a test says so
    TweenManager tweens{engine, TweenManager::Ticking::ByHand};
    std::vector<std::string> events;

    /// The engine's frames tick the manager from now on (use RunFrame instead of Tick).
    void RunOnFrames() { engine.AddSystem(FramePhase::Tweens, tweens); }
    template <class T>
    TweenHandle To(T& value, T end, float duration) {
        return tween::To(&tweens, value, end, duration);
    }
    template <class T, class Get, class Set>
    TweenHandle To(Get get, Set set, T end, float duration) {
        return tween::To<T>(&tweens, std::move(get), std::move(set), end, duration);
    }
    TweenHandle Linear(float& value, float end, float duration) {
        return To(value, end, duration).SetEase(Ease::Linear);
    }
    Sequence NewSequence() { return tween::NewSequence(&tweens); }
    TweenHandle DelayedCall(float seconds, std::function<void()> callback) {
        return tween::DelayedCall(&tweens, seconds, std::move(callback));
    }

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
