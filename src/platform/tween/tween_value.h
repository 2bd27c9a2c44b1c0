#pragma once
// The value a tween animates, as up to four floats: a float, Vector2, Vector3, Color or Quaternion.
#include "platform/base/math.h"

namespace ps {

struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    constexpr TweenValue() = default;
    constexpr TweenValue(float a) : v{a, 0, 0, 0} {}
    constexpr TweenValue(Vector2 a) : v{a.x, a.y, 0, 0} {}
    constexpr TweenValue(Vector3 a) : v{a.x, a.y, a.z, 0} {}
    constexpr TweenValue(Color c) : v{c.r, c.g, c.b, c.a} {}
    constexpr TweenValue(Quaternion q) : v{q.x, q.y, q.z, q.w} {}

    constexpr float AsFloat() const { return v[0]; }
    constexpr Vector2 AsVector2() const { return {v[0], v[1]}; }
    constexpr Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    constexpr Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
    constexpr Quaternion AsQuaternion() const { return {v[0], v[1], v[2], v[3]}; }

    constexpr bool operator==(const TweenValue&) const = default;

    /// a at e = 0, b at e = 1 exactly (no rounding drift at the ends); e may leave [0, 1].
    static constexpr TweenValue Lerp(const TweenValue& a, const TweenValue& b, float e) {
        TweenValue r;
        for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] * (1 - e) + b.v[i] * e;
        return r;
    }
    constexpr TweenValue operator+(const TweenValue& o) const {
        TweenValue r;
        for (int i = 0; i < 4; ++i) r.v[i] = v[i] + o.v[i];
        return r;
    }
};

}  // namespace ps
