/*
 * Checks easing from the formulas up: `Evaluate` for each listed `Ease`, the compile-time sine and
 * power functions behind it, the `Easing` wrapper, and keyframed `AnimationCurve`s. The formulas
 * are compared within small tolerances, whereas `Easing` must hit 0 and 1 exactly for a named
 * ease. A curve is exempt from that and keeps whatever end value its keys give.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/math.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/easing.h"

namespace ps {
namespace {

// Kept by hand: the loops below cover a new `Ease` only once it is added here.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
                         Ease::InBack,    Ease::OutBack,    Ease::InOutBack, Ease::InBounce,  Ease::OutBounce,
                         Ease::InElastic, Ease::OutElastic};

// Usable at compile time.
static_assert(ease::InBack(0.0f) == 0.0f);
// Exact comparison works because 1 - 0.5 * 0.5 = 0.75 has no rounding in binary.
static_assert(Evaluate(Ease::OutQuad, 0.5f) == 0.75f);
static_assert(kDefaultEase == Ease::OutQuad);

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(Ease, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Most rows use the midpoint, but the symmetric in-out eases pass through 0.5 there whatever
    // their power. `InOutCubic` is therefore sampled at 0.25, where 4 * 0.25^3 = 0.0625 identifies
    // the cubic. The in and out forms mirror each other, so bounce gives 0.765625 and 1 - 0.765625
    // = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        // c3 t^3 - c1 t^2 with c1 = 1.70158: dips below zero.
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1 - (2.70158f * 0.125f - 1.70158f * 0.25f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1 + std::exp2(-5.0f) * std::sin((5 - 0.75f) * 2 * kPi / 3)},
        {Ease::InElastic, 0.5f, -std::exp2(-5.0f) * std::sin((5 - 10.75f) * 2 * kPi / 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    EXPECT_NEAR(ease::InBack(0.5f), -0.0876975f, 1e-6f);
    // The back eases leave the range 0 to 1 on purpose, so their results must not be clamped.
    EXPECT_LT(ease::InBack(0.3f), 0.0f);
    EXPECT_GT(ease::OutBack(0.7f), 1.0f);
}

TEST(Ease, ConstexprSineMatchesTheLibrary) {
    // Covers about three full turns in each direction, so reducing large and negative angles is
    // tested as well.
    for (float x = -20.0f; x <= 20.0f; x += 0.37f) EXPECT_NEAR(ease::detail::Sin(x), std::sin(x), 2e-6f) << x;
    // The tolerance is absolute while the result is below 1 and relative above it: at x = 2 the
    // result is 4, which allows 4e-6.
    for (float x = -12.0f; x <= 3.0f; x += 0.41f)
        EXPECT_NEAR(ease::detail::Exp2(x), std::exp2(x), 1e-6f * std::max(1.0f, std::exp2(x))) << x;
}

TEST(Ease, NamesRoundTrip) {
    for (Ease e : kAll) EXPECT_EQ(EaseFromName(EaseName(e)), e);
    // Lookup is case-sensitive, and an unknown name gives an empty optional, not a default ease.
    EXPECT_FALSE(EaseFromName("inback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

TEST(Easing, EndsAreExactForEveryEaseButCurvesKeepTheirValues) {
    for (Ease e : kAll) {
        // Compared with `EXPECT_EQ`, unlike the 1e-6 allowed for `Evaluate`, so a finished tween
        // lands on its end value without rounding error.
        EXPECT_EQ(Easing(e).Apply(0.0f), 0.0f);
        EXPECT_EQ(Easing(e).Apply(1.0f), 1.0f);
    }
    EXPECT_EQ(Easing().Apply(0.5f), Evaluate(kDefaultEase, 0.5f));
    EXPECT_EQ(Easing(&ease::InQuad).Apply(0.5f), 0.25f);
    EXPECT_EQ(Easing([](float t) { return t * t * t; }).Apply(0.5f), 0.125f);
    // This curve ends at 0.5, so forcing the result to 1 at the end would be wrong for it.
    auto curve = std::make_shared<const AnimationCurve>(AnimationCurve::Linear(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(Easing(curve).Apply(1.0f), 0.5f);
}

TEST(AnimationCurve, HermiteSegmentsAndClamping) {
    // Straight line: tangents equal to the slope reproduce it exactly.
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);  // before the first key
    EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 4.0f);   // after the last key
    // The normalized position is scaled to the curve's time span: 0.25 of 2 seconds is 0.5, where
    // the line of slope 2 gives 1.
    EXPECT_FLOAT_EQ(line.EvaluateNormalized(0.25f), 1.0f);

    // Flat tangents: smoothstep 3s^2 - 2s^3.
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);

    // Keys given out of order are sorted; the middle key is hit exactly.
    const AnimationCurve bump{{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 2, 0, 0}};
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 2.0f);
    // Halfway through the segment from 0 to 2; with flat tangents that is the average of its two
    // ends.
    EXPECT_FLOAT_EQ(bump.Evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.75f), 1.0f);

    AnimationCurve added;
    EXPECT_EQ(added.Evaluate(0.3f), 0.0f);  // empty
    added.AddKey({1, 5, 0, 0});
    EXPECT_EQ(added.Evaluate(0.3f), 5.0f);  // one key: constant
    added.AddKey({0, 1, 0, 0});
    // The key added last has the earlier time, so it must be moved to the front.
    EXPECT_EQ(added.keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(added.Evaluate(0.5f), 3.0f);
}

}  // namespace
}  // namespace ps
