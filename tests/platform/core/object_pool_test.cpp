#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "support/harness.h"
#include "support/lifecycle_log.h"

namespace ps::test {
namespace {

using ::testing::ElementsAre;

struct PoolLogHolder {
    CallLog log;
};

class ObjectPoolTest : public PoolLogHolder, public HarnessTest {
  protected:
    int builds = 0;
    Prefab coin{"coin", [this](GameObject& o) {
                    ++builds;
                    o.AddComponent<LifecycleProbe>(log, "coin");
                    // The child lets a test check that reuse brings back the whole hierarchy and
                    // not just the top object.
                    scene().CreateObject("sparkle", &o.transform());
                }};
    ObjectPool& pool() { return engine().pool(); }
};

TEST_F(ObjectPoolTest, DespawnedInstanceIsReusedAndRunsOnEnableAgain) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& first = pool().Spawn(coin, {1, 2, 0}, Quaternion::Identity());
    Step();
    EXPECT_TRUE(pool().IsSpawned(first));
    EXPECT_EQ(pool().SpawnedCount("coin"), 1);
    log.clear();

    pool().Despawn(first);
    EXPECT_THAT(log, ElementsAre("coin:OnDisable"));
    EXPECT_FALSE(first.activeInHierarchy());
    EXPECT_FALSE(pool().IsSpawned(first));
    EXPECT_EQ(pool().AvailableCount("coin"), 1);
    EXPECT_EQ(scene().FindObjectOfType<LifecycleProbe>(true), nullptr);  // the pool's root is hidden
    // Just "parent" remains: the despawned coin has left the scene's roots, and the pool's own
    // root is not listed.
    EXPECT_TRUE(scene().RootObjects().size() == 1);

    GameObject& again = pool().Spawn(coin, {5, 6, 0}, Quaternion::Euler({0, 0, 30}), &parent.transform());
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(builds, 1);
    EXPECT_THAT(log, ElementsAre("coin:OnDisable", "coin:OnEnable"));  // no second Awake or Start
    EXPECT_EQ(again.transform().parent(), &parent.transform());
    EXPECT_NEAR(again.transform().position().x, 5, 1e-5);
    EXPECT_NEAR(again.transform().eulerAngles().z, 30, 1e-3);
    EXPECT_TRUE(again.transform().GetChild(0)->gameObject().activeInHierarchy());
    Step();
    // The log still ends with OnEnable after a full frame, so Start was not run again.
    EXPECT_EQ(log.back(), "coin:OnEnable");

    // Another id never takes it.
    const Prefab gem{"gem", nullptr};
    pool().Despawn(again);
    EXPECT_NE(&pool().Spawn(gem, {}, {}), &again);
    EXPECT_EQ(pool().AvailableCount("coin"), 1);
    EXPECT_EQ(pool().SpawnedCount("gem"), 1);
}

TEST_F(ObjectPoolTest, MisuseIsReportedAndLosesNothing) {
    log::Capture capture;
    GameObject& stranger = scene().CreateObject("stranger");
    pool().Despawn(stranger);
    EXPECT_EQ(capture.Count(log::Level::Warning, "not spawned by the pool"), 1);
    // An object the pool does not know is queued for destruction instead of being kept for reuse.
    EXPECT_TRUE(stranger.isDestroyQueued());

    GameObject& c = pool().Spawn(coin, {}, {});
    pool().Despawn(c);
    pool().Despawn(c);
    EXPECT_EQ(capture.Count(log::Level::Warning, "already back in the pool"), 1);
    // The second Despawn must not store the instance twice, or two later spawns could share one
    // object.
    EXPECT_EQ(pool().AvailableCount("coin"), 1);

    GameObject& anonymous = pool().Spawn(Prefab{"", nullptr}, {}, {});
    EXPECT_EQ(capture.Count(log::Level::Error, "without an id"), 1);
    // A prefab without an id still yields an object, but the pool does not track it.
    EXPECT_FALSE(pool().IsSpawned(anonymous));
}

TEST_F(ObjectPoolTest, DestroyedInstancesLeaveTheCounts) {
    GameObject& out = pool().Spawn(coin, {}, {});
    GameObject& back = pool().Spawn(coin, {}, {});
    pool().Despawn(back);
    scene().Destroy(out);
    Step();
    // An instance destroyed while in use leaves the spawned count without a Despawn.
    EXPECT_EQ(pool().SpawnedCount("coin"), 0);
    EXPECT_EQ(pool().AvailableCount("coin"), 1);

    pool().Prewarm(coin, 3);
    EXPECT_EQ(pool().AvailableCount("coin"), 3);
    // Prewarm fills up to a total and does not add that many: two builds came from the spawns, one
    // coin was available, and reaching three took two more.
    EXPECT_EQ(builds, 4);
}

}  // namespace
}  // namespace ps::test
