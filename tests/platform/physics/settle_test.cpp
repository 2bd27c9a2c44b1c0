// Bodies that have come to rest are put to sleep as a group, stay put while asleep (their steps
// are left out), and wake as usual when pushed.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/hinge_joint.h"

namespace ps {
namespace {

class SettleTest : public PhysicsFixture {
  protected:
    // A body drifting at `speed` (world units a second) with no gravity: never still enough for
    // Box2D's own sleep (0.01), though slower than the settle speed (0.05) when speed is 0.03.
    Rigidbody& Drifting(const std::string& name, Vector3 at, float speed) {
        Rigidbody& rb = Ball(name, at, 0.5f, 0, BodyDef{.gravityScale = 0});
        rb.SetVelocity({speed, 0, 0});
        return rb;
    }
};

TEST_F(SettleTest, ASlowGroupSleepsAfterItsRestTimeAndWakesWhenPushed) {
    Rigidbody& slow = Drifting("Slow", {0, 0, 0}, 0.03f);
    runner.Step(20);  // a third of a second: not yet
    EXPECT_FALSE(slow.IsSleeping());
    runner.Step(20);
    ASSERT_TRUE(slow.IsSleeping());
    const Vector3 rested = slow.position();
    const int64_t steps = world.stepCount();
    runner.Step(60);
    EXPECT_EQ(slow.position(), rested) << "asleep, it stays where it settled";
    EXPECT_EQ(world.stepCount(), steps + 60) << "the skipped steps still count";

    slow.AddForce({5, 0, 0}, ForceMode::VelocityChange);
    runner.Step(10);
    EXPECT_FALSE(slow.IsSleeping());
    EXPECT_GT(slow.position().x, rested.x + 0.5f);
}

TEST_F(SettleTest, AJointedGroupSleepsOnlyWhenEveryBodyInItRests) {
    Rigidbody& slow = Drifting("Slow", {0, 0, 0}, 0.03f);
    Rigidbody& fast = Drifting("Fast", {0, -1.5f, 0}, 0.03f);
    fast.gameObject().AddComponent<HingeJoint>(HingeJointDef{.connectedBody = &slow, .anchor = {0, 1}});
    Rigidbody& alone = Drifting("Alone", {10, 0, 0}, 0.03f);
    runner.Step(2);
    fast.SetAngularVelocity({0, 0, 1});  // turns about the hinge: its group stays awake
    runner.Step(60);
    EXPECT_TRUE(alone.IsSleeping());
    EXPECT_FALSE(slow.IsSleeping());
    EXPECT_FALSE(fast.IsSleeping());
}

TEST(SettleOff, WithoutASettleTimeOnlyBox2DsOwnSleepApplies) {
    HeadlessRunner runner;
    PhysicsWorld world{runner.engine(), PhysicsSettings{.gravity = {0, 0}, .settleSeconds = 0}};
    GameObject& o = runner.scene().CreateObject("Slow");
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    o.AddComponent<CircleCollider>(0.5f);
    rb.SetVelocity({0.03f, 0, 0});
    runner.Step(120);
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_NEAR(rb.position().x, 0.06f, 0.005f);
}

}  // namespace
}  // namespace ps
