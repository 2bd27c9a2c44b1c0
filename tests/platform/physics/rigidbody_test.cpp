/*
 * Exercises dynamic, kinematic and static bodies: falling, resting, explosions, hinges, parented
 * objects and refused parameters. Time advances in two ways: runner.RunFor and runner.Step go
 * through engine frames, from which the world takes its own fixed steps, while world.Step(0.02f)
 * advances physics by one known interval, so that velocity changes can be worked out by hand.
 * Forces and transform changes are made first, and their effect is read after a step. The last
 * test builds its own runner and world to control when the world begins and ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/hinge_joint.h"

namespace ps {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, GravityMovesTheTransformAndKeepsItsDepth) {
    Rigidbody& ball = Ball("Ball", {0, 10, 3});
    // Thirty frames of 1/30 s each cover two fixed steps, which gives the 60 below.
    runner.RunFor(1.0f, 1.0f / 30);
    EXPECT_EQ(world.stepCount(), 60) << "fixed steps of 1/60 s at any frame rate";
    // Ideal free fall over one second is 4.905; the tolerance absorbs the error of integrating in
    // steps.
    EXPECT_NEAR(ball.transform().position().y, 10 - 0.5f * 9.81f, 0.2f);
    EXPECT_FLOAT_EQ(ball.transform().position().z, 3);
    EXPECT_LT(ball.velocity().y, -9);

    runner.Step(1, 1.0f);  // a stalled frame takes at most four steps; the rest is dropped
    EXPECT_EQ(world.stepCount(), 64);
    // Exactly one more step shows that nothing of the stalled second was carried over.
    runner.Step(1, 1.0f / 60);
    EXPECT_EQ(world.stepCount(), 65);
}

TEST_F(RigidbodyTest, RestsOnAStaticFloorAndFollowsATeleport) {
    Box("Ground", {0, 0, 0}, {20, 1});
    Rigidbody& ball = Ball("Ball", {0, 2, 0});
    runner.RunFor(2.0f);
    // The ground's top at 0.5 plus the ball's radius of 0.5 puts the centre at 1.
    EXPECT_NEAR(ball.position().y, 1.0f, 0.05f);
    ball.transform().SetPosition({5, 8, 0});
    // The step has to take the new transform position over instead of writing the old body
    // position back; gravity moves the ball less than 0.01 in this time.
    world.Step(0.02f);
    EXPECT_NEAR(ball.position().x, 5, 1e-4f);
    EXPECT_GT(ball.position().y, 7.9f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayStrongerNearerAndNotBeyondTheRadius) {
    // Without gravity, the velocity after the step comes from the explosion alone.
    const BodyDef floating{.gravityScale = 0};
    Rigidbody& near = Ball("Near", {2, 0, 0}, 0.5f, 0, floating);
    Rigidbody& far = Ball("Far", {-6, 0, 0}, 0.5f, 0, floating);
    Rigidbody& outside = Ball("Outside", {0, 20, 0}, 0.5f, 0, floating);
    Rigidbody& locked = Ball("Locked", {0, -2, 0}, 0.5f, 0, {.type = BodyType::Kinematic, .gravityScale = 0});
    for (Rigidbody* rb : {&near, &far, &outside, &locked}) rb->AddExplosionForce(100, {0, 0, 0}, 10);
    world.Step(0.02f);
    // A continuous force acts for one step: Δv = F × (1 − d/r) × dt / m.
    EXPECT_NEAR(near.velocity().x, 100 * 0.8f * 0.02f, 1e-3f);
    // At distance 6 of 10 the share left is 0.4, so the body gains 100 × 0.4 × 0.02 = 0.8 to the
    // left at mass 1.
    EXPECT_NEAR(far.velocity().x, -100 * 0.4f * 0.02f, 1e-3f);
    EXPECT_EQ(outside.velocity(), Vector3{});
    EXPECT_EQ(locked.velocity(), Vector3{});
    world.Step(0.02f);
    EXPECT_NEAR(near.velocity().x, 1.6f, 1e-3f) << "not applied again unless asked";
}

TEST_F(RigidbodyTest, UpwardsModifierThrowsBodiesUp) {
    Rigidbody& segment = Ball("Segment", {3, 0, 0}, 0.5f, 0, {.gravityScale = 0});
    // The modifier of 5 aims from (0, -5) towards (3, 0), so the push rises 5 for every 3
    // sideways.
    segment.AddExplosionForce(100, {0, 0, 0}, 100, 5);
    world.Step(0.02f);
    EXPECT_GT(segment.velocity().y, segment.velocity().x);
}

TEST_F(RigidbodyTest, KinematicSwitchStopsAndReleasesTheBody) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    runner.RunFor(0.5f);
    // The switch also clears the speed gained while falling, so the body holds its place at once.
    ball.SetKinematic(true);
    const Vector3 held = ball.position();
    runner.RunFor(0.5f);
    EXPECT_EQ(ball.position(), held);
    EXPECT_EQ(ball.velocity(), Vector3{});
    ball.SetKinematic(false);
    ball.SetAngularVelocity({0, 0, 3});
    runner.RunFor(0.5f);
    // Falling from rest for half a second covers about 1.2, well past the 0.5 asked for.
    EXPECT_LT(ball.position().y, held.y - 0.5f);
    EXPECT_NEAR(ball.angularVelocity().z, 3, 1e-3f);
    // Read from the transform, so the body's rotation has to be written back there as well as its
    // position.
    EXPECT_GT(ball.transform().eulerAngles().z, 1.0f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesAndSleepersWakeWhenTheirFloorMoves) {
    Rigidbody& pusher = Ball("Pusher", {0, 0, 0}, 0.5f, 0, {.type = BodyType::Kinematic});
    // The two radii add up to 1, so a gap of 0.1 is left before the pusher touches the ball.
    Rigidbody& ball = Ball("Ball", {1.1f, 0, 0}, 0.5f, 0, {.gravityScale = 0});
    for (int i = 1; i <= 10; ++i) {
        pusher.MovePosition({0.1f * static_cast<float>(i), 0, 0});
        world.Step(0.02f);
    }
    EXPECT_NEAR(pusher.position().x, 1.0f, 1e-4f);
    EXPECT_EQ(pusher.velocity(), Vector3{});
    // With the pusher at 1, touching circles put the ball at 2; the 0.1 of slack allows for some
    // overlap.
    EXPECT_GT(ball.position().x, 1.9f) << "pushed along";

    BoxCollider& shelf = Box("Shelf", {10, 0, 0}, {4, 1});
    Rigidbody& sleeper = Ball("Sleeper", {10, 1, 0});
    runner.RunFor(3.0f);
    // Were the body still awake, its fall below would prove nothing about waking.
    ASSERT_TRUE(sleeper.IsSleeping());
    // Moving the static shelf has to wake the body resting on it, or it would stay hanging at y =
    // 1.
    shelf.transform().SetPosition({10, -5, 0});
    runner.RunFor(0.5f);
    EXPECT_LT(sleeper.position().y, 0.5f);
}

TEST_F(RigidbodyTest, ChildColliderMovesWithItsBodyAndMassIsAsSet) {
    GameObject& body = Object("Body", {0, 5, 0});
    Rigidbody& rb = body.AddComponent<Rigidbody>(BodyDef{.mass = 3});
    GameObject& arm = Object("Arm", {1, 5, 0}, 0, &body.transform());
    // The arm has no Rigidbody of its own, so its box belongs to the parent's body.
    BoxCollider& armBox = arm.AddComponent<BoxCollider>();
    runner.RunFor(0.5f);
    EXPECT_EQ(armBox.attachedRigidbody(), &rb);
    EXPECT_NEAR(arm.transform().position().x - body.transform().position().x, 1, 1e-3f);
    // An impulse of 30 on mass 3 gives a speed of 10; a mass recomputed from the collider would
    // give another result.
    rb.AddForce({30, 0, 0}, ForceMode::Impulse);
    world.Step(0.02f);
    EXPECT_NEAR(rb.velocity().x, 10, 1e-2f);
}

TEST_F(RigidbodyTest, ChildAtRestStaysPutWhenItsFallingParentMoves) {
    GameObject& parent = Object("Parent", {10, 10, 0});
    parent.AddComponent<Rigidbody>();
    parent.AddComponent<CircleCollider>();
    GameObject& child = Object("Child", {0, 1, 0}, 0, &parent.transform());
    child.transform().SetPosition({0, 1, 0});
    Rigidbody& floating = child.AddComponent<Rigidbody>(BodyDef{.gravityScale = 0});
    child.AddComponent<CircleCollider>();
    runner.RunFor(2.0f);
    // Even while this body sleeps, its local position has to keep changing, because the parent it
    // hangs under goes on falling.
    EXPECT_TRUE(floating.IsSleeping());
    EXPECT_NEAR(child.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(child.transform().position().y, 1, 1e-4f) << "the parent's fall does not drag it along";
    EXPECT_LT(parent.transform().position().y, 0);
}

TEST_F(RigidbodyTest, HingeHoldsARagdollLimbAndComesBackAfterDisable) {
    GameObject& torso = Object("Torso", {0, 0, 0});
    Rigidbody& torsoBody = torso.AddComponent<Rigidbody>(BodyDef{.type = BodyType::Kinematic});
    torso.AddComponent<BoxCollider>();
    GameObject& arm = Object("Arm", {0, -1.5f, 0});
    Rigidbody& armBody = arm.AddComponent<Rigidbody>();
    arm.AddComponent<BoxCollider>(Vector2{0.3f, 1});
    // The shoulder, at the top of the arm.
    HingeJoint& hinge = arm.AddComponent<HingeJoint>(
        HingeJointDef{.connectedBody = &torsoBody, .anchor = {0, 1}, .useLimits = true, .limits = {-30, 30}});
    armBody.AddForce({200, 0, 0}, ForceMode::Impulse);
    runner.RunFor(2.0f);
    ASSERT_TRUE(hinge.isBuilt());
    // Anchor (0, 1) on an arm placed at y = -1.5 puts the pivot at y = -0.5; after the swing the
    // same local point must still be there.
    const Vector3 shoulder = arm.transform().TransformPoint({0, 1, 0});
    EXPECT_NEAR(shoulder.x, 0, 0.05f);
    EXPECT_NEAR(shoulder.y, -0.5f, 0.05f);
    const float angle = arm.transform().eulerAngles().z;
    // A swing of -30 degrees can read as 330, so the shorter way round is compared, with 1.5
    // degrees of give.
    EXPECT_LT(std::min(angle, 360 - angle), 31.5f) << "within the limits";

    // The joint sits on the arm, yet deactivating the connected torso must take it down, and
    // reactivating the torso must rebuild it without a call to the joint.
    torso.SetActive(false);
    runner.Step();
    EXPECT_FALSE(hinge.isBuilt());
    torso.SetActive(true);
    runner.Step();
    EXPECT_TRUE(hinge.isBuilt());
}

TEST_F(RigidbodyTest, HingeBetweenKinematicBodiesWaitsUntilOneTurnsDynamic) {
    Rigidbody& torso =
        Object("Torso", {0, 0, 0}).AddComponent<Rigidbody>(BodyDef{.type = BodyType::Kinematic});
    GameObject& arm = Object("Arm", {0, -1, 0});
    Rigidbody& armBody = arm.AddComponent<Rigidbody>(BodyDef{.type = BodyType::Kinematic});
    arm.AddComponent<BoxCollider>(Vector2{0.3f, 1});
    HingeJoint& hinge =
        arm.AddComponent<HingeJoint>(HingeJointDef{.connectedBody = &torso, .anchor = {0, 0.5f}});
    runner.Step();
    EXPECT_FALSE(hinge.isBuilt()) << "it would hold nothing";
    // Only the body is changed here; the joint has to notice and build itself during the following
    // frames.
    armBody.SetKinematic(false);
    runner.RunFor(1.0f);
    ASSERT_TRUE(hinge.isBuilt());
    EXPECT_NEAR(arm.transform().TransformPoint({0, 0.5f, 0}).y, -0.5f, 0.05f)
        << "the arm hangs at the shoulder";
}

// A body drawn mirrored (a figure facing left) keeps its shape while it turns, so it comes to rest.
TEST_F(RigidbodyTest, BodyUnderAMirroredParentSettlesOnTheFloor) {
    Box("Ground", {0, 0, 0}, {20, 1});
    GameObject& mirror = Object("Mirror", {0, 0, 0});
    // The flip turns the plank's local 30 degrees into -30 in the world.
    mirror.transform().SetLocalScale({-1, 1, 1});
    GameObject& plank = Object("Plank", {0, 2, 0}, 0, &mirror.transform());
    plank.transform().SetLocalEulerAngles({0, 0, 30});
    Rigidbody& body = plank.AddComponent<Rigidbody>();
    plank.AddComponent<BoxCollider>(Vector2{2, 0.4f});
    runner.RunFor(5.0f);
    EXPECT_TRUE(body.IsSleeping());
    // Lying flat, the centre rests at 0.5 + 0.2 = 0.7; standing on end it would be at 1.5.
    EXPECT_LT(body.position().y, 1.0f);
}

TEST_F(RigidbodyTest, BadValuesAreRefused) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, 0, {.mass = -1});
    EXPECT_EQ(ball.mass(), 1);
    using Points = std::vector<Vector2>;
    // (1, 0.2) lies above the edge from (0, 0) to (2, 0), which makes the outline concave; the
    // unit square replaces it.
    const Points dent{{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}};
    EXPECT_EQ(Object("Dent", {0, 9, 0}).AddComponent<PolygonCollider>(dent).points(),
              PolygonCollider::UnitSquare())
        << "a dent";
    EXPECT_EQ(Object("Line", {0, 9, 0}).AddComponent<PolygonCollider>(Points{{0, 0}, {1, 1}}).points(),
              PolygonCollider::UnitSquare());
    PolygonCollider& poly =
        Object("Poly", {5, 0, 0}).AddComponent<PolygonCollider>(Points{{0, 0}, {2, 0}, {1, 2}});
    EXPECT_EQ(poly.points().size(), 3u);
    EXPECT_TRUE(poly.OverlapPoint({6, 0.5f}));
    // Points are local to the object at x = 5, so this is (0.1, 1.8): within the triangle's bounds
    // but left of its slanted side, which is at 0.9 there.
    EXPECT_FALSE(poly.OverlapPoint({5.1f, 1.8f}));
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

TEST(PhysicsWorldLifetime, TakesInEarlierComponentsAndLetsThemGoWhenDestroyed) {
    HeadlessRunner runner;
    GameObject& ball = runner.scene().CreateObject("Ball");
    ball.transform().SetPosition({0, 5, 0});
    Rigidbody& rb = ball.AddComponent<Rigidbody>();
    ball.AddComponent<CircleCollider>();
    {
        // Created after the body and collider, so it has to pick up components that already exist.
        PhysicsWorld world(runner.engine());
        runner.RunFor(0.5f);
        EXPECT_LT(ball.transform().position().y, 4.5f);
        EXPECT_EQ(world.OverlapPoint(ball.transform().position().xy()), ball.GetComponent<Collider>());
    }
    // The world ended with the block above while the body lives on, so the body must have been
    // detached from it.
    EXPECT_FALSE(rb.isSimulated());
    const float y = ball.transform().position().y;
    runner.RunFor(0.5f);  // no world: nothing moves, nothing breaks
    EXPECT_EQ(ball.transform().position().y, y);
}

}  // namespace
}  // namespace ps
