/*
 * Checks which collider a query picks, for camera rays along z, screen points, rays lying in the
 * collider plane and point overlaps. The fixture's floor and hero cover the same point at
 * different depths, so the answer turns on mask, distance, trigger handling and z. Objects are
 * moved, re-layered or deactivated and queried again without a world step in between, so queries
 * have to see the current state. The layer name table tested at the end is static and shared by
 * all tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "physics_fixture.h"
#include "platform/physics/collider.h"

namespace ps {
namespace {

constexpr int kPlayer = 8;
constexpr int kTower = 9;

// A floor at depth 0 with a hero standing in front of it (nearer the camera, which sits at
// z = -10 looking along +z).
class RaycastTest : public PhysicsFixture {
  protected:
    // Covers x -5 to 5 and y -1 to 1, and lies 10 away from a ray that starts at z = -10.
    BoxCollider& floor = Box("Floor", {0, 0, 0}, {10, 2}, kTower);
    // Covers x -0.5 to 0.5 and y -0.5 to 1.5, 9 away from the ray's start: (0, 0.5) is on both
    // boxes, (4, 0) on the floor alone.
    BoxCollider& hero = Box("Hero", {0, 0.5f, -1}, {1, 2}, kPlayer);

    // Returns a name instead of a pointer so that a failed expectation prints which object was
    // hit.
    std::string Under(Vector2 p, LayerMask mask, float maxDistance = 1000) {
        auto hit = world.Raycast(CameraRay{{p.x, p.y, -10}, {0, 0, 1}}, maxDistance, mask);
        return hit ? hit->collider->gameObject().name : "nothing";
    }
};

TEST_F(RaycastTest, CameraRayFindsWhatLiesUnderThePointThroughMaskAndDistance) {
    struct Case {
        Vector2 point;
        LayerMask mask;
        float maxDistance;
        const char* expected;
    };
    const LayerMask all = LayerMask::Everything();
    // The limit of 9.5 falls between the hero at 9 and the floor at 10, so it keeps one and drops
    // the other.
    const Case cases[] = {
        {{0, 0.5f}, all, 1000, "Hero"},                     // the nearer of the two
        {{0, 0.5f}, LayerMask::Of(kTower), 1000, "Floor"},  // the mask skips the hero
        {{0, 0.5f}, LayerMask::Of(kPlayer) | LayerMask::Of(kTower), 9.5f, "Hero"},
        {{0, 0.5f}, LayerMask::Of(kTower), 9.5f, "nothing"},  // the floor is 10 away
        {{4, 0}, LayerMask::Of(kPlayer), 1000, "nothing"},    // beside the hero
        {{4, 0}, all, 1000, "Floor"},
        {{20, 0}, all, 1000, "nothing"},
        {{0, 0.5f}, LayerMask::Nothing(), 1000, "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Under(c.point, c.mask, c.maxDistance), c.expected) << c.point.x << "," << c.point.y;

    // The direction has length 2, yet the distance from z = -10 to -1 must still read 9, not 4.5:
    // distances are in world units whatever the direction's length.
    auto hit = world.Raycast(CameraRay{{0, 0.5f, -10}, {0, 0, 2}}, 1000, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, 9);
    EXPECT_FLOAT_EQ(hit->point.z, -1);
}

TEST_F(RaycastTest, FollowsMovedTransformsAndLayersAtOnce) {
    hero.transform().SetPosition({4, 0, -1});
    EXPECT_EQ(Under({4, 0}, LayerMask::Of(kPlayer)), "Hero");
    hero.gameObject().SetLayer(kTower);
    EXPECT_EQ(Under({4, 0}, LayerMask::Of(kPlayer)), "nothing");
    hero.gameObject().SetActive(false);
    EXPECT_EQ(Under({4, 0}, LayerMask::Everything()), "Floor");
}

TEST_F(RaycastTest, ScreenPointGoesThroughTheCameraFunction) {
    // 100 pixels per unit, origin at the screen's top-left, y down; the camera plane at z = -10.
    auto toWorld = [](Vector2 s) { return Vector3{s.x / 100 - 5, 5 - s.y / 100, -10}; };
    // The camera function may return a ray or just a point; both must pick the same collider, so a
    // bare point is taken to look along +z.
    auto toRay = [&](Vector2 s) { return CameraRay{toWorld(s), {0, 0, 1}}; };
    // (500, 450) maps to world (0, 0.5), where the hero is in front; (900, 500) maps to (4, 0),
    // where there is only floor.
    for (const Vector2 screen : {Vector2{500, 450}, Vector2{900, 500}}) {
        auto byPoint = world.ScreenPointRaycast(toWorld, screen, 1000, LayerMask::Everything());
        auto byRay = world.ScreenPointRaycast(toRay, screen, 1000, LayerMask::Everything());
        ASSERT_TRUE(byPoint && byRay);
        EXPECT_EQ(byPoint->collider, byRay->collider);
    }
    EXPECT_EQ(world.ScreenPointRaycast(toWorld, Vector2{500, 450}, 1000, LayerMask::Everything())->collider,
              &hero);
    EXPECT_EQ(world.ScreenPointRaycast(toWorld, Vector2{900, 500}, 1000, LayerMask::Everything())->collider,
              &floor);
}

TEST_F(RaycastTest, TiesAtOneDepthGoToPickOrderThenTheNewer) {
    BoxCollider& a = Box("A", {20, 0, 0}, {1, 1});
    BoxCollider& b = Box("B", {20, 0, 0}, {1, 1});
    EXPECT_EQ(Under({20, 0}, LayerMask::Everything()), "B");
    // Pick order is weighed before age, so the older box wins once its order is higher.
    a.SetPickOrder(1);
    EXPECT_EQ(Under({20, 0}, LayerMask::Everything()), "A");
    (void)b;
}

TEST_F(RaycastTest, TriggersCanBeLeftOut) {
    // At z = -2 the zone is nearest, 8 away; ignoring triggers uncovers the hero at 9.
    Box("Zone", {0, 0.5f, -2}, {1, 1}, 0, {.isTrigger = true});
    EXPECT_EQ(Under({0, 0.5f}, LayerMask::Everything()), "Zone");
    auto hit = world.Raycast(CameraRay{{0, 0.5f, -10}, {0, 0, 1}}, 1000, LayerMask::Everything(),
                             QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &hero);
}

TEST_F(RaycastTest, RayInThePlaneHitsOutlinesWithinItsLength) {
    auto hit = world.Raycast({-20, -0.5f, 0}, {1, 0, 0}, 100, LayerMask::Of(kTower));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &floor);
    // From x = -20 to the floor's left edge at -5 is 15; a length of 10 stops short of it.
    EXPECT_NEAR(hit->distance, 15, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_FALSE(world.Raycast({-20, -0.5f, 0}, {1, 0, 0}, 10, LayerMask::Of(kTower)));
    EXPECT_FALSE(world.Raycast({-20, -0.5f, 0}, {0, 0, 0}, 100, LayerMask::Everything()));
    EXPECT_FALSE(world.Raycast({-20, -0.5f, 0}, {1, 0, 0}, 0, LayerMask::Everything()));
}

TEST_F(RaycastTest, OverlapPointPrefersTheLowestZ) {
    EXPECT_EQ(world.OverlapPoint({0, 0.5f}, LayerMask::Everything()), &hero);
    EXPECT_EQ(world.OverlapPoint({0, 0.5f}, LayerMask::Of(kTower)), &floor);
    EXPECT_EQ(world.OverlapPoint({30, 0}, LayerMask::Everything()), nullptr);
    std::vector<Collider*> all;
    EXPECT_EQ(world.OverlapPointAll({0, 0.5f}, LayerMask::Everything(), all), 2);
}

TEST(PhysicsLayers, NamesAndMasks) {
    // Reset before and after, since a leftover "Enemy" would still be defined in later tests.
    PhysicsLayers::ResetToDefaults();
    EXPECT_TRUE(PhysicsLayers::Define(10, "Enemy"));
    EXPECT_EQ(PhysicsLayers::NameToLayer("Enemy"), 10);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Ghost"), -1);
    EXPECT_FALSE(PhysicsLayers::Define(11, "Enemy")) << "one name, one layer";
    EXPECT_FALSE(PhysicsLayers::Define(32, "Far"));
    // The unknown "Ghost" adds no bit, leaving bits 10 and 0.
    EXPECT_EQ(PhysicsLayers::GetMask({"Enemy", "Default", "Ghost"}), LayerMask((1u << 10) | 1u));
    EXPECT_FALSE(LayerMask::DefaultRaycastLayers().Contains(PhysicsLayers::NameToLayer("Ignore Raycast")));
    enum class GameLayer { Tower = 9 };
    EXPECT_TRUE(LayerMask::Of(GameLayer::Tower).Contains(9));
    PhysicsLayers::ResetToDefaults();
}

}  // namespace
}  // namespace ps
