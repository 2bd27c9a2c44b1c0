#pragma once
// Eases: pure functions from normalised time t in [0, 1] to eased progress (0 at t = 0, 1 at t = 1).
// Back and elastic eases leave [0, 1] on the way (InBack dips below 0, OutBack overshoots 1).
// All are constexpr; sine, exponent and their reductions are done here so they stay constexpr.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/math.h"

namespace ps::ease {

namespace detail {
using ps::kPi;
inline constexpr float kTwoPi = 2.0f * kPi;

constexpr double Floor(double x) noexcept {
    const auto i = static_cast<int64_t>(x);
    return (static_cast<double>(i) > x) ? static_cast<double>(i - 1) : static_cast<double>(i);
}

/// Sine of x radians (any finite x), accurate to about 1e-7.
constexpr float Sin(float x) noexcept {
    double r = static_cast<double>(x);
    r -= Floor(r / kTwoPi + 0.5) * static_cast<double>(kTwoPi);  // now in [-pi, pi)
    if (r > kPi / 2) r = kPi - r;                                // fold into [-pi/2, pi/2]
    if (r < -kPi / 2) r = -kPi - r;
    const double r2 = r * r;
    double term = r, sum = r;
    for (int n = 1; n <= 7; ++n) {
        term *= -r2 / ((2.0 * n) * (2.0 * n + 1));
        sum += term;
    }
    return static_cast<float>(sum);
}

constexpr float Cos(float x) noexcept {
    return Sin(x + kPi / 2);
}

/// 2 to the power x for x in about [-30, 30].
constexpr float Exp2(float x) noexcept {
    const double whole = Floor(static_cast<double>(x));
    const double frac = static_cast<double>(x) - whole;  // [0, 1)
    const double y = frac * 0.69314718055994530942;      // e^y = 2^frac
    double term = 1, sum = 1;
    for (int n = 1; n <= 10; ++n) {
        term *= y / n;
        sum += term;
    }
    double scale = 1;
    const auto w = static_cast<int>(whole);
    for (int i = 0; i < w; ++i) scale *= 2;
    for (int i = 0; i > w; --i) scale *= 0.5;
    return static_cast<float>(sum * scale);
}
}  // namespace detail

inline constexpr float kBackOvershoot = 1.70158f;

constexpr float Linear(float t) noexcept {
    return t;
}

constexpr float InQuad(float t) noexcept {
    return t * t;
}
constexpr float OutQuad(float t) noexcept {
    return t * (2 - t);
}
constexpr float InOutQuad(float t) noexcept {
    return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
}

constexpr float InCubic(float t) noexcept {
    return t * t * t;
}
constexpr float OutCubic(float t) noexcept {
    const float u = 1 - t;
    return 1 - u * u * u;
}
constexpr float InOutCubic(float t) noexcept {
    if (t < 0.5f) return 4 * t * t * t;
    const float u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

constexpr float InSine(float t) noexcept {
    return 1 - detail::Cos(t * detail::kPi / 2);
}
constexpr float OutSine(float t) noexcept {
    return detail::Sin(t * detail::kPi / 2);
}
constexpr float InOutSine(float t) noexcept {
    return -(detail::Cos(detail::kPi * t) - 1) / 2;
}

/// Pulls back below 0 before going to 1 (overshoot kBackOvershoot; InBack(0.5) is about -0.0877).
constexpr float InBack(float t) noexcept {
    constexpr float c1 = kBackOvershoot, c3 = c1 + 1;
    return c3 * t * t * t - c1 * t * t;
}
/// Overshoots past 1 and settles back.
constexpr float OutBack(float t) noexcept {
    constexpr float c1 = kBackOvershoot, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
constexpr float InOutBack(float t) noexcept {
    constexpr float c2 = kBackOvershoot * 1.525f;
    if (t < 0.5f) {
        const float u = 2 * t;
        return (u * u * ((c2 + 1) * u - c2)) / 2;
    }
    const float u = 2 * t - 2;
    return (u * u * ((c2 + 1) * u + c2) + 2) / 2;
}

constexpr float OutBounce(float t) noexcept {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
constexpr float InBounce(float t) noexcept {
    return 1 - OutBounce(1 - t);
}

constexpr float InElastic(float t) noexcept {
    constexpr float c4 = detail::kTwoPi / 3;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -detail::Exp2(10 * t - 10) * detail::Sin((t * 10 - 10.75f) * c4);
}
constexpr float OutElastic(float t) noexcept {
    constexpr float c4 = detail::kTwoPi / 3;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return detail::Exp2(-10 * t) * detail::Sin((t * 10 - 0.75f) * c4) + 1;
}

}  // namespace ps::ease

namespace ps {

/// The eases by name, for data and for tweens that store a choice rather than a function.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InElastic,
    OutElastic,
};

/// The ease of every tween that does not choose one: OutQuad (fast start, gentle arrival).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress of `ease` at normalised time t. An unknown value eases linearly.
constexpr float Evaluate(Ease e, float t) noexcept {
    using namespace ps::ease;
    switch (e) {
        case Ease::Linear:
            return Linear(t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return OutCubic(t);
        case Ease::InOutCubic:
            return InOutCubic(t);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return OutSine(t);
        case Ease::InOutSine:
            return InOutSine(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
    }
    return t;
}

/// The name of an ease as written in data ("Linear", "InBack", ...).
std::string_view EaseName(Ease e) noexcept;
/// The ease with that exact name, or nothing.
std::optional<Ease> EaseFromName(std::string_view name) noexcept;

}  // namespace ps
