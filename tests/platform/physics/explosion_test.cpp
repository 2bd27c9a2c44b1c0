#include "platform/physics/explosion.h"

#include <gtest/gtest.h>

namespace ps {
namespace {

TEST(ExplosionForce, FallsOffLinearlyAndPointsAwayFromTheCentre) {
    struct Case {
        Vector3 body;
        float radius, upwards;
        Vector3 expected;
    };
    const Case cases[] = {
        {{2, 0, 0}, 10, 0, {80, 0, 0}},    // 1 − 2/10 of 100, straight out
        {{-5, 0, 0}, 10, 0, {-50, 0, 0}},  // halfway: half the force, to the left
        {{0, 10, 0}, 10, 0, {0, 0, 0}},    // on the radius: nothing
        {{0, 30, 0}, 10, 0, {0, 0, 0}},    // beyond it: nothing
        {{0, 30, 0}, 0, 0, {0, 100, 0}},   // radius 0: full force at any distance
        {{0, 0, 0}, 10, 0, {0, 0, 0}},     // on the centre: no direction
        {{0, 0, 4}, 10, 0, {0, 0, 60}},    // depth counts in the distance
    };
    for (const Case& c : cases) {
        const Vector3 f = ExplosionForce(100, {0, 0, 0}, c.radius, c.upwards, c.body);
        EXPECT_NEAR(f.x, c.expected.x, 1e-3f) << c.body.x << "," << c.body.y;
        EXPECT_NEAR(f.y, c.expected.y, 1e-3f) << c.body.x << "," << c.body.y;
        EXPECT_NEAR(f.z, c.expected.z, 1e-3f) << c.body.x << "," << c.body.y;
    }
}

TEST(ExplosionForce, UpwardsModifierLiftsWithoutChangingTheFalloff) {
    // A body level with the centre, 3 to the right; the modifier of 3 aims from 3 below: 45° up.
    const Vector3 f = ExplosionForce(100, {0, 0, 0}, 10, 3, {3, 0, 0});
    EXPECT_NEAR(f.Length(), 70, 1e-3f);
    EXPECT_NEAR(f.x, f.y, 1e-3f);
    EXPECT_GT(f.y, 0);
}

}  // namespace
}  // namespace ps
