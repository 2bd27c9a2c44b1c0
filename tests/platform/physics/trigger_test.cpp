/*
 * Checks who is told when a collider meets a trigger zone. Recorder components on the zone, and in
 * some tests on the visitor, log the other object's name in each callback, and the tests compare
 * these logs after the runner has advanced some frames. Further listeners react by layer or
 * deactivate the visitor in the middle of a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/trigger_listener.h"

namespace ps {
namespace {

// Logs each call, so a repeated enter would show up as a second entry.
struct Recorder final : Component, ITriggerListener {
    std::vector<std::string> entered, exited;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { exited.push_back(other.gameObject().name); }
};

class TriggerTest : public PhysicsFixture {
  protected:
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {4, 1}, 0, {.isTrigger = true});
    // Declared after zone, because it is added to the zone's object.
    Recorder& zoneLog = zone.gameObject().AddComponent<Recorder>();
};

TEST_F(TriggerTest, FallingBodyEntersOnceAndLeavesThroughTheTrigger) {
    Rigidbody& ball = Ball("Ball", {0, 3, 0}, 0.25f);
    Recorder& ballLog = ball.gameObject().AddComponent<Recorder>();
    // Two seconds of free fall cover about 19 units, far past the zone's bottom at -0.5, so enter
    // and exit both fall within this run.
    runner.RunFor(2.0f);
    EXPECT_EQ(zoneLog.entered, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballLog.entered, std::vector<std::string>{"Zone"}) << "both objects hear of it";
    EXPECT_EQ(zoneLog.exited, std::vector<std::string>{"Ball"}) << "a trigger does not hold the body up";
    EXPECT_LT(ball.position().y, -1);
}

TEST_F(TriggerTest, KinematicBodyMovedByItsTransformEnters) {
    Rigidbody& hero = Ball("Hero", {10, 0, 0}, 0.5f, 0, {.type = BodyType::Kinematic});
    // At x = 10 the body is clear of the zone's right edge at 2, so the later enter can only come
    // from the move.
    runner.Step(5);
    EXPECT_TRUE(zoneLog.entered.empty());
    hero.transform().SetPosition({1, 0, 0});
    runner.Step(3);
    EXPECT_EQ(zoneLog.entered, std::vector<std::string>{"Hero"});
    EXPECT_FLOAT_EQ(hero.position().y, 0) << "kinematic bodies ignore gravity";
}

TEST_F(TriggerTest, StaticCollidersAndDisabledListenersHearNothing) {
    BoxCollider& wall = Box("Wall", {10, 0, 0}, {1, 1});
    Recorder& wallLog = wall.gameObject().AddComponent<Recorder>();
    runner.Step(2);
    wall.transform().SetPosition({0, 0, 0});  // two static colliders: no trigger contact
    runner.Step(3);
    EXPECT_TRUE(zoneLog.entered.empty());

    zoneLog.SetEnabled(false);
    Ball("Ball", {0, 0, 0}, 0.5f, 0, {.gravityScale = 0});
    runner.Step(3);
    EXPECT_TRUE(zoneLog.entered.empty());
    EXPECT_TRUE(wallLog.entered.empty());
}

// What the floor explosion does: only objects on the "Enemy" layer set it off.
struct EnemyOnly final : Component, ITriggerListener {
    int explosions = 0;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().layer() == PhysicsLayers::NameToLayer("Enemy")) ++explosions;
    }
};

TEST_F(TriggerTest, ListenersCanFilterByTheEnteringLayer) {
    // Must come before the bodies arrive: an undefined name gives layer -1, which would match
    // neither of them.
    PhysicsLayers::Define(10, "Enemy");
    EnemyOnly& effect = zone.gameObject().AddComponent<EnemyOnly>();
    Ball("Rock", {-1, 0, 0}, 0.5f, 0, {.type = BodyType::Kinematic});
    Ball("Boss", {1, 0, 0}, 0.5f, 10, {.type = BodyType::Kinematic});
    runner.Step(3);
    // Both balls lie inside the zone, but only Boss is on layer 10.
    EXPECT_EQ(effect.explosions, 1);
    PhysicsLayers::ResetToDefaults();
}

TEST_F(TriggerTest, ListenerMayDisableTheOtherColliderDuringTheCallback) {
    struct Remover final : Component, ITriggerListener {
        // Changes the other object while events are still being handed out, so delivery has to
        // cope with colliders that go inactive midway.
        void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
    };
    zone.gameObject().AddComponent<Remover>();
    Ball("A", {-1, 0, 0}, 0.5f, 0, {.type = BodyType::Kinematic});
    Ball("B", {1, 0, 0}, 0.5f, 0, {.type = BodyType::Kinematic});
    runner.Step(3);
    EXPECT_EQ(zoneLog.entered.size(), 2u);
    // A visitor that leaves by being deactivated gets no exit callback.
    EXPECT_TRUE(zoneLog.exited.empty());
}

}  // namespace
}  // namespace ps
