#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/log/log.h"

#include "platform/core/scene.h"
#include "support/harness.h"
#include "support/lifecycle_log.h"

namespace ps::test {
namespace {

using ::testing::ElementsAre;

// The log is a base so it outlives the engine (teardown callbacks still write to it).
struct LogHolder {
    CallLog log;
};

// LogHolder has to stay the first base. Bases are destroyed in reverse order, so HarnessTest goes
// while the log still exists; swapping them would leave teardown callbacks writing to a dead log.
class LifecycleTest : public LogHolder, public HarnessTest {
  protected:
    // On an active object Awake and OnEnable run inside AddComponent, so the log and tag go in
    // through the constructor. Anything set on the returned reference affects later callbacks
    // only.
    LifecycleProbe& Probe(GameObject& o, const std::string& tag) {
        return o.AddComponent<LifecycleProbe>(log, tag);
    }
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject& o = scene().CreateObject("a");
    auto& p = Probe(o, "a");
    p.logUpdates = true;
    EXPECT_THAT(log, ElementsAre("a:Awake", "a:OnEnable"));
    Step(2);
    // Start comes once, ahead of the first Update, and the second frame adds just the Update and
    // LateUpdate pair.
    EXPECT_THAT(log, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update",
                                 "a:LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivatedAndGetsNoUpdates) {
    GameObject& o = scene().CreateObject("a");
    // Switched off before the probe is added, otherwise Awake and OnEnable would already have run
    // inside AddComponent.
    o.SetActive(false);
    auto& p = Probe(o, "a");
    Step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(p.updates, 0);
    // Waking happens inside SetActive itself, before another frame is stepped.
    o.SetActive(true);
    EXPECT_THAT(log, ElementsAre("a:Awake", "a:OnEnable"));
    Step();
    EXPECT_EQ(p.updates, 1);
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeverStartsOrUpdatesUntilEnabled) {
    GameObject& o = scene().CreateObject("a");
    // Added through a build step so it can be switched off before waking.
    GameObject& b =
        scene().CreateObject("b", nullptr, [&](GameObject& obj) { Probe(obj, "b").SetEnabled(false); });
    (void)o;
    Step(2);
    // Awake needs just an active object, while OnEnable, Start and Update also need the component
    // to be enabled.
    EXPECT_THAT(log, ElementsAre("b:Awake"));
    auto* p = b.GetComponent<LifecycleProbe>();
    p->SetEnabled(true);
    Step();
    // OnEnable comes from SetEnabled and Start from the frame after it. That same frame also
    // updates the probe, hence the count of 1.
    EXPECT_THAT(log, ElementsAre("b:Awake", "b:OnEnable", "b:Start"));
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, EnableRunsParentFirstDisableChildrenFirst) {
    GameObject& parent = scene().CreateObject("p");
    GameObject& child = scene().CreateObject("c", &parent.transform());
    GameObject& grandchild = scene().CreateObject("g", &child.transform());
    Probe(parent, "p");
    Probe(child, "c");
    Probe(grandchild, "g");
    log.clear();
    parent.SetActive(false);
    EXPECT_THAT(log, ElementsAre("g:OnDisable", "c:OnDisable", "p:OnDisable"));
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // activeSelf is the object's own switch and is untouched by the parent; activeInHierarchy also
    // takes the parents into account.
    EXPECT_TRUE(grandchild.activeSelf());
    log.clear();
    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("p:OnEnable", "c:OnEnable", "g:OnEnable"));
    Step();
    log.clear();
    // A child switched off by itself stays off when its parent comes back.
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    // Switching off the child disables g and c. The parent's own switch then finds just p left to
    // disable, and p is also the one callback when it comes back.
    EXPECT_THAT(log, ElementsAre("g:OnDisable", "c:OnDisable", "p:OnDisable", "p:OnEnable"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroysChildrenFirst) {
    GameObject& parent = scene().CreateObject("p");
    GameObject& child = scene().CreateObject("c", &parent.transform());
    Probe(parent, "p");
    Probe(child, "c");
    // Refs are taken up front because the plain references dangle once the objects are destroyed,
    // while a ref then yields null.
    const ObjectRef ref = parent.Ref(), childRef = child.Ref();
    log.clear();
    scene().Destroy(parent);
    scene().Destroy(parent);  // twice is harmless
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ref.Get(), &parent);
    EXPECT_TRUE(parent.isDestroyQueued());
    // Queuing a parent marks its children too, although no callback has run yet.
    EXPECT_TRUE(child.isDestroyQueued());
    Step();
    // It still lives through its frame (Start, Update), then goes children first.
    EXPECT_THAT(
        log, ElementsAre("p:Start", "c:Start", "c:OnDisable", "p:OnDisable", "c:OnDestroy", "p:OnDestroy"));
    // The log above shows two passes: both objects are disabled before either is destroyed, so no
    // OnDestroy runs while a relative is still enabled.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_TRUE(scene().RootObjects().empty());
}

TEST_F(LifecycleTest, ObjectsNeverWokenGetNoDestroyCallback) {
    GameObject& o = scene().CreateObject("a");
    o.SetActive(false);
    Probe(o, "a");
    scene().Destroy(o);
    Step();
    // OnDestroy is paired with Awake, so a component that never woke leaves without any callback.
    EXPECT_TRUE(log.empty());
}

// Destroys, creates and deactivates others from inside the frame's walks.
class Meddler : public Component {
  public:
    // Either hook may be left empty. The checks before the calls matter because calling an empty
    // std::function throws.
    std::function<void()> onUpdate, onDisable;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void OnDisable() override {
        if (onDisable) onDisable();
    }
};

TEST_F(LifecycleTest, CallbacksThatChangeTheSceneNeverBreakTheWalk) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    GameObject& c = scene().CreateObject("c", &a.transform());
    auto& m = a.AddComponent<Meddler>();  // updates first
    auto& pb = Probe(b, "b");
    Probe(c, "c").logUpdates = true;
    GameObject* spawned = nullptr;
    m.onUpdate = [&] {
        // The hook runs again in later frames, so this guard limits the scene changes to the first
        // one.
        if (spawned) return;
        b.SetActive(false);                       // later in the same walk: no Update for b
        spawned = &scene().CreateObject("late");  // created mid-walk
        Probe(*spawned, "late");
        scene().Destroy(c);
    };
    // Runs when a is torn down at the end of a frame, so an object is created in the middle of the
    // destroy pass.
    m.onDisable = [&] { scene().CreateObject("from-disable"); };
    log.clear();
    Step();
    EXPECT_EQ(pb.updates, 0);
    // c is destroyed at the end of the frame, so it still updates; "late" waits for its Start.
    EXPECT_THAT(log, ElementsAre("b:Start", "c:Start", "b:OnDisable", "late:Awake", "late:OnEnable",
                                 "c:Update", "c:LateUpdate", "c:OnDisable", "c:OnDestroy"));
    log.clear();
    Step();
    EXPECT_THAT(log, ElementsAre("late:Start"));
    scene().Destroy(a);
    Step();
    // The default search skips inactive objects, so b's probe does not count and the one found
    // belongs to "late".
    ASSERT_NE(scene().FindObjectOfType<LifecycleProbe>(), nullptr);
    EXPECT_EQ(scene().RootObjects().size(), 3u);  // b, late, from-disable
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& o = scene().CreateObject("a");
    auto& first = Probe(o, "first");
    Probe(o, "second");
    log.clear();
    scene().Destroy(first);
    Step();
    // Destroying a component is queued like destroying an object: it still gets its Start in this
    // frame and is removed at the end of it.
    EXPECT_THAT(log, ElementsAre("first:Start", "second:Start", "first:OnDisable", "first:OnDestroy"));
    ASSERT_EQ(o.components().size(), 1u);
    EXPECT_NE(o.GetComponent<LifecycleProbe>(), nullptr);
}

struct Configured : Component {
    int speed = 0;
    // Starts at -1 to tell the outcomes apart: -1 means Awake never ran, 0 that it ran before the
    // build set speed, 7 that it ran after.
    int speedSeenInAwake = -1;
    void Awake() override { speedSeenInAwake = speed; }
};

TEST_F(LifecycleTest, InstantiateRunsTheBuildBeforeAwakeAndPlacesTheObject) {
    GameObject& parent = scene().CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    const Prefab prefab{"enemy", [](GameObject& o) { o.AddComponent<Configured>().speed = 7; }};
    GameObject& e =
        scene().Instantiate(prefab, {1, 2, 0}, Quaternion::Euler({0, 0, 90}), &parent.transform());
    EXPECT_EQ(e.name, "enemy");
    EXPECT_EQ(e.GetComponent<Configured>()->speedSeenInAwake, 7);
    EXPECT_NEAR(e.transform().position().x, 1, 1e-5);
    // The position passed in is a world position. With the parent at x = 10, world x = 1 becomes
    // local 1 - 10 = -9.
    EXPECT_NEAR(e.transform().localPosition().x, -9, 1e-5);
    EXPECT_NEAR(e.transform().eulerAngles().z, 90, 1e-3);
}

struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};

TEST_F(LifecycleTest, TypedLookupsOnObjectChildrenParentsAndScene) {
    GameObject& root = scene().CreateObject("root");
    GameObject& mid = scene().CreateObject("mid", &root.transform());
    GameObject& hidden = scene().CreateObject("hidden", &mid.transform());
    GameObject& leaf = scene().CreateObject("leaf", &mid.transform());
    auto& d = hidden.AddComponent<Derived>();
    auto& b = leaf.AddComponent<Base>();
    auto& o = root.AddComponent<Other>();
    // The inactive branch comes before leaf among mid's children, so a search that wrongly
    // included it would return d instead of b.
    hidden.SetActive(false);

    EXPECT_EQ(hidden.GetComponent<Base>(), &d);  // derived types match
    EXPECT_EQ(hidden.GetComponent<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), &b);
    // With inactive objects included, hidden is reached before leaf, so the first match changes
    // from b to d.
    EXPECT_EQ(root.GetComponentInChildren<Base>(true), &d);
    EXPECT_EQ(root.GetComponentsInChildren<Base>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Base>(true).size(), 2u);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), &o);
    EXPECT_EQ(b.GetComponentInParent<Base>(), &b);  // self first
    EXPECT_EQ(scene().FindObjectOfType<Derived>(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Derived>(true), &d);
    EXPECT_EQ(scene().FindObjectsOfType<Component>().size(), 2u);
    // Three components exist in total: d, b and o. The default search above leaves out d because
    // its object is inactive.
    EXPECT_EQ(scene().FindObjectsOfType<Component>(true).size(), 3u);
}

TEST_F(LifecycleTest, LayerOutsideRangeIsRefused) {
    GameObject& o = scene().CreateObject("a");
    o.SetLayer(5);
    log::Capture capture;
    // 32 and -1 are the nearest values on either side of the valid range. A refused call logs an
    // error and keeps the old layer.
    o.SetLayer(32);
    o.SetLayer(-1);
    EXPECT_EQ(o.layer(), 5);
    EXPECT_EQ(capture.Count(log::Level::Error, "outside 0..31"), 2);
}

}  // namespace
}  // namespace ps::test
