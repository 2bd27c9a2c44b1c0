// Random scene changes made from inside callbacks, checking that every component's callbacks stay
// balanced and ordered whatever happens around it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace ps::test {
namespace {

// Kept outside the component so that the totals can still be read after the component is
// destroyed.
struct Counts {
    int awake = 0, enable = 0, disable = 0, start = 0, destroy = 0;
    bool gone = false;
};

// Declared early because Chaos holds a pointer to the test while the test adds Chaos components;
// the callback bodies follow once both types are complete.
class StressTest;

// Checks its own callback order, and now and then changes the scene from inside a callback.
struct Chaos : Component {
    Chaos(Counts* c, StressTest* t) : counts(c), test(t) {}
    Counts* counts;
    StressTest* test;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    Routine Wander(int waits);
};

// Holds the random source and the bookkeeping shared by the callbacks. Since callbacks make
// changes that trigger more callbacks, its methods must cope with being entered again while still
// running.
class StressTest : public HarnessTest, public ::testing::WithParamInterface<uint32_t> {
  public:
    // Seeded from the test parameter, so a failing seed can be run again with the same sequence of
    // choices.
    Random rng{GetParam()};
    // Each Counts has its own allocation, so the pointers held by components stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<Counts>> counts;
    // Dead entries are not removed; their refs yield null.
    std::vector<ObjectRef> objects;
    int depth = 0;
    int routineSteps = 0;

    // Makes up to four draws and returns null if they hit dead entries, even when live objects
    // exist. Callers have to handle null.
    GameObject* Pick() {
        for (int tries = 0; tries < 4 && !objects.empty(); ++tries)
            if (GameObject* o =
                    objects[static_cast<size_t>(rng.Range(0, static_cast<int>(objects.size())))].Get())
                return o;
        return nullptr;
    }

    void AddChaos(GameObject& o) {
        // The counts must exist before AddComponent, because Awake and OnEnable can run inside
        // that call and write to them.
        counts.push_back(std::make_unique<Counts>());
        o.AddComponent<Chaos>(counts.back().get(), this);
    }

    void RandomChange() {
        // Depths 0 to 3 go on, so at most four changes are nested; a fifth returns at once.
        if (depth > 3) return;  // keep chains of callbacks short
        ++depth;
        GameObject* a = Pick();
        GameObject* b = Pick();
        switch (rng.Range(0, 10)) {
            case 0: {
                GameObject& o = scene().CreateObject("o", a && rng.Range(0, 2) ? &a->transform() : nullptr);
                // Recorded before the component is added, so that callbacks fired by AddChaos can
                // already pick the new object.
                objects.push_back(o.Ref());
                AddChaos(o);
                break;
            }
            case 1:
                if (a) a->SetActive(!a->activeSelf());
                break;
            case 2:
                if (a) scene().Destroy(*a);
                break;
            case 3:
                // Three times in four the target is b, otherwise the scene root. b may be a itself
                // or lie below it, a request SetParent has to refuse.
                if (a && b)
                    a->transform().SetParent(rng.Range(0, 4) ? &b->transform() : nullptr, rng.Range(0, 2));
                break;
            case 4:
                if (a && !a->components().empty()) {
                    Component& c = *a->components()[0];
                    c.SetEnabled(!c.enabled());
                }
                break;
            case 5:
                if (a && !a->components().empty()) scene().Destroy(*a->components().back());
                break;
            case 6:
                if (a) AddChaos(*a);
                break;
            case 7:
                if (a) a->transform().SetSiblingIndex(rng.Range(0, 3));
                break;
            case 9:
                if (a)
                    if (auto* chaos = a->GetComponent<Chaos>(); chaos && chaos->isActiveAndEnabled())
                        chaos->StartRoutine(chaos->Wander(rng.Range(1, 4)));
                break;
            case 8: {
                static const Prefab prefab{"p", nullptr};
                ObjectPool& pool = engine().pool();
                if (a && pool.IsSpawned(*a)) {
                    pool.Despawn(*a);
                } else {
                    GameObject& o = pool.Spawn(prefab, {}, {}, b ? &b->transform() : nullptr);
                    // A reused instance may still carry its Chaos from before; an empty one gets a
                    // new component.
                    if (o.components().empty()) AddChaos(o);
                    objects.push_back(o.Ref());
                }
                break;
            }
        }
        --depth;
    }

    // True about one time in four, so callbacks set off further changes often but not in endless
    // chains.
    bool Meddle() { return rng.Range(0, 4) == 0; }
};

void Chaos::Awake() {
    EXPECT_EQ(counts->awake++, 0);
    if (test->Meddle()) test->RandomChange();
}
void Chaos::OnEnable() {
    EXPECT_EQ(counts->awake, 1);
    // Equal counts mean the component is switched off at this point, so two OnEnable calls without
    // an OnDisable between them would fail here.
    EXPECT_EQ(counts->enable, counts->disable);
    EXPECT_EQ(counts->destroy, 0);
    ++counts->enable;
    if (test->Meddle()) test->RandomChange();
}
void Chaos::Start() {
    EXPECT_EQ(counts->start++, 0);
    EXPECT_TRUE(isActiveAndEnabled());
    if (test->Meddle()) test->RandomChange();
}
void Chaos::Update() {
    EXPECT_EQ(counts->start, 1);
    EXPECT_TRUE(isActiveAndEnabled());
    // Exactly one OnEnable is still open, so an Update on a disabled component would show up here.
    EXPECT_EQ(counts->enable, counts->disable + 1);
    if (test->Meddle()) test->RandomChange();
}
void Chaos::LateUpdate() {
    EXPECT_EQ(counts->start, 1);
    EXPECT_TRUE(isActiveAndEnabled());
}
void Chaos::OnDisable() {
    // Counted before the comparison, which makes the totals equal again after a matching OnEnable.
    ++counts->disable;
    EXPECT_EQ(counts->enable, counts->disable);
    if (test->Meddle()) test->RandomChange();
}
Routine Chaos::Wander(int waits) {
    for (int i = 0; i < waits; ++i) {
        // Alternates the two kinds of wait: with waits = 3 the routine waits for a frame, then
        // 0.02 s, then a frame.
        if (i % 2)
            co_await WaitSeconds(0.02f);
        else
            co_await NextFrame();
        ++test->routineSteps;
        // A routine only ever runs while its owner is active and enabled.
        EXPECT_TRUE(isActiveAndEnabled());
        EXPECT_EQ(counts->destroy, 0);
        // May disable or destroy this very component. The routine then has to end at its next
        // wait, or the checks after that wait would fail.
        if (test->Meddle()) test->RandomChange();
    }
}

void Chaos::OnDestroy() {
    EXPECT_EQ(counts->destroy++, 0);
    EXPECT_EQ(counts->enable, counts->disable);  // disabled before destroyed
    counts->gone = true;
    if (test->Meddle()) test->RandomChange();
}

TEST_P(StressTest, CallbacksStayBalancedUnderRandomChangesFromCallbacks) {
    for (int i = 0; i < 20; ++i) RandomChange();
    for (int i = 0; i < 3; ++i) {  // pooled objects join in
        // Uses the same id as the prefab in RandomChange, so both draw on the same pooled
        // instances.
        const Prefab prefab{"p", [this](GameObject& o) { AddChaos(o); }};
        objects.push_back(engine().pool().Spawn(prefab, {}, {}).Ref());
    }
    for (int frame = 0; frame < 300; ++frame) {
        for (int i = 0; i < 5; ++i) RandomChange();
        Step();
        // Stops at the first broken frame, since later ones would mostly repeat the failure.
        if (HasFailure()) break;
    }
    // Ends the objects that are still alive; without it their components would have destroy at 0
    // and fail the check below.
    scene().DestroyAll();
    for (const auto& c : counts) {
        EXPECT_LE(c->awake, 1);
        EXPECT_EQ(c->enable, c->disable);
        // Components that never woke are left out, because they get no OnDestroy.
        if (c->awake == 1) {
            EXPECT_EQ(c->destroy, 1);  // everything woken is destroyed exactly once
        }
    }
    // Guards against an idle pass: the run must have created many components and resumed routines
    // often enough to mean something.
    EXPECT_GT(counts.size(), 200u);
    EXPECT_GT(routineSteps, 50);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StressTest, ::testing::Values(1u, 2u, 3u, 99u, 2024u));

}  // namespace
}  // namespace ps::test
