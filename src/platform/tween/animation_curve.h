#pragma once
// A curve authored as keyframes (time, value, in and out tangents), joined by cubic Hermite
// segments. Used as a tween's ease (evaluated on normalised time) or for any timed value.
#include <initializer_list>
#include <vector>

namespace ps {

struct Keyframe {
    float time = 0;  // seconds, or any unit the curve is authored in
    float value = 0;
    float inTangent = 0;   // slope (value per time) arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
  public:
    /// An empty curve: evaluates to 0 everywhere.
    AnimationCurve() = default;
    /// The keys, sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A smooth step from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// Value at `time`; before the first key the first value, after the last key the last value.
    float Evaluate(float time) const noexcept;
    /// Value at normalised time t: 0 is the first key's time, 1 the last key's time.
    float EvaluateNormalized(float t) const noexcept;

    /// Adds a key at its place in time order.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const noexcept { return keys_; }
    bool empty() const noexcept { return keys_.empty(); }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace ps
