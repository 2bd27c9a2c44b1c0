#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/log/log.h"

namespace ps {

namespace {
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
}  // namespace

Scene::Scene(Time& time, Engine& engine) : time_(time), engine_(engine), routines_(time) {
    LiveScenes().push_back(this);
}

Scene::~Scene() {
    DestroyAll();
    std::erase(LiveScenes(), this);
}

const std::vector<Scene*>& Scene::Loaded() {
    return LiveScenes();
}

GameObject& Scene::NewObject(std::string name, Transform* parent, bool building) {
    if (parent && parent->gameObject().scene_ != this) {
        log::Error("Cannot create \"" + name + "\" under an object of another scene; it is made a root");
        parent = nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    // The reference stays valid after the owning pointer is moved into a list, because only the
    // pointer moves, not the object.
    GameObject& object = *owned;
    object.building_ = building;
    object.transform_.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    object.RefreshHierarchyActive();
    return object;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject& Scene::CreateObject(std::string name, Transform* parent,
                                const std::function<void(GameObject&)>& build) {
    // With building set, the object is already linked into the hierarchy while `build` runs, but
    // its activation is held back until FinishBuilding.
    GameObject& object = NewObject(std::move(name), parent, true);
    try {
        if (build) build(object);
    } catch (...) {
        // A half-built object never wakes; it goes at the end of the frame.
        Destroy(object);
        throw;
    }
    FinishBuilding(object);
    return object;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    return CreateObject(prefab.id, parent, [&](GameObject& o) {
        if (prefab.build) prefab.build(o);
        // Placed after the prefab's own build, so this position and rotation win over what it set
        // on the root, and before FinishBuilding, so the first callbacks already see the final
        // place.
        o.transform().SetPositionAndRotation(position, rotation);
    });
}

GameObject& Scene::CreateHiddenRoot(std::string name) {
    GameObject& object = NewObject(std::move(name), nullptr, false);
    object.hidden_ = true;
    object.persistent_ = true;
    object.active_ = false;
    // NewObject worked out the activity while active_ still had its initial value, so it has to be
    // refreshed after the change.
    object.RefreshHierarchyActive();
    return object;
}

void Scene::FinishBuilding(GameObject& object) {
    object.building_ = false;
    ApplyActivation(object);
}

// ---- activation ----

std::vector<Component*>& Scene::BorrowScratch() {
    // scratch_ is a deque because adding at its end leaves references to existing elements valid.
    // A callback that starts a nested walk gets the next buffer, while the outer walk goes on
    // reading its own.
    if (scratchDepth_ == scratch_.size()) scratch_.emplace_back();
    auto& v = scratch_[scratchDepth_++];
    v.clear();
    return v;
}

// Buffers are returned in the reverse order of borrowing, as only the depth is tracked. The
// callers do this from a local destructor, so the depth is also restored when a callback throws.
void Scene::ReturnScratch() {
    --scratchDepth_;
}

// Depth-first walk that appends to `out`. For an object with component a and a child with
// component b it gives a, b, or b, a with childrenFirst; siblings keep their order either way.
void Scene::CollectComponents(GameObject& object, std::vector<Component*>& out, bool childrenFirst) const {
    if (!childrenFirst)
        for (auto& c : object.components_) out.push_back(c.get());
    for (auto& child : object.transform_.children_) CollectComponents(*child, out, childrenFirst);
    if (childrenFirst)
        for (auto& c : object.components_) out.push_back(c.get());
}

void Scene::ApplyActivation(GameObject& object) {
    object.RefreshHierarchyActive();
    // Read after the refresh, since the new state picks the order: parents first when enabling,
    // children first when disabling.
    const bool enabling = object.activeInHierarchy_;
    auto& snapshot = BorrowScratch();
    struct Release {
        Scene* s;
        ~Release() { s->ReturnScratch(); }
    } release{this};
    CollectComponents(object, snapshot, !enabling);
    // Each step re-reads the live state, so changes made by the callbacks are honoured.
    for (size_t i = 0; i < snapshot.size(); ++i) snapshot[i]->SyncLifecycle();
}

// ---- per-frame lists ----

void Scene::AddToUpdateLists(Component& c) {
    // An index of -1 means "not on this list", so adding a component twice has no effect and it
    // never holds two slots.
    if (c.wantsUpdate_ && c.updateIndex_ < 0) {
        c.updateIndex_ = static_cast<int>(updates_.size());
        updates_.push_back(&c);
    }
    if (c.wantsLateUpdate_ && c.lateUpdateIndex_ < 0) {
        c.lateUpdateIndex_ = static_cast<int>(lateUpdates_.size());
        lateUpdates_.push_back(&c);
    }
}

void Scene::RemoveFromUpdateLists(Component& c) {
    if (c.updateIndex_ >= 0) {
        // The slot is nulled rather than erased, so the other components' stored indices and a
        // running walk's position stay right.
        updates_[static_cast<size_t>(c.updateIndex_)] = nullptr;
        c.updateIndex_ = -1;
        ++updateHoles_;
    }
    if (c.lateUpdateIndex_ >= 0) {
        lateUpdates_[static_cast<size_t>(c.lateUpdateIndex_)] = nullptr;
        c.lateUpdateIndex_ = -1;
        ++lateUpdateHoles_;
    }
    // Holes are squeezed out once they are many, so lists stay small between frames too.
    if (walkingUpdates_ == 0) {
        // For example, 33 holes in a list of 65 are compacted (66 > 65), but in a list of 66 they
        // stay. The minimum keeps short lists from being rebuilt for a few removals.
        if (updateHoles_ > 32 && updateHoles_ * 2 > static_cast<int>(updates_.size()))
            Compact(updates_, updateHoles_, false);
        if (lateUpdateHoles_ > 32 && lateUpdateHoles_ * 2 > static_cast<int>(lateUpdates_.size()))
            Compact(lateUpdates_, lateUpdateHoles_, true);
    }
}

// Moves the live entries forward in order and rewrites their stored indices: [A, null, B] becomes
// [A, B] and B's index goes from 2 to 1. `late` must match the list passed, or the wrong index is
// overwritten.
void Scene::Compact(std::vector<Component*>& list, int& holes, bool late) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        (late ? list[r]->lateUpdateIndex_ : list[r]->updateIndex_) = static_cast<int>(w);
        list[w++] = list[r];
    }
    list.resize(w);
    holes = 0;
}

void Scene::QueueStart(Component& c) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Scene::UnqueueStart(Component& c) {
    if (!c.startQueued_) return;
    c.startQueued_ = false;
    // Nulling keeps the positions that RunUpdate's index loop relies on when a Start callback
    // unqueues another component.
    for (auto& q : startQueue_)
        if (q == &c) q = nullptr;
}

void Scene::RunUpdate() {
    // Start: the queue may grow while it runs; those start in this pass too.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // The slot and the flag are cleared before Start runs, so the entry is used up whatever
        // the callback does. A component that is inactive by now is dropped and may be queued
        // again later.
        startQueue_[i] = nullptr;
        c->startQueued_ = false;
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    startQueue_.clear();

    if (updateHoles_ > 0) Compact(updates_, updateHoles_, false);
    // While this is above zero RemoveFromUpdateLists does not compact; moving entries during the
    // walk would make it skip components. The guard below lowers it even if an Update throws.
    ++walkingUpdates_;
    struct Done {
        int& n;
        ~Done() { --n; }
    } done{walkingUpdates_};
    // Components added during the walk are past `n`: they update from the next frame on.
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        // Read afresh by index, because a callback may null this slot or make the vector
        // reallocate.
        Component* c = updates_[i];
        if (c && c->started_) c->Update();
    }
}

void Scene::RunLateUpdate() {
    if (lateUpdateHoles_ > 0) Compact(lateUpdates_, lateUpdateHoles_, true);
    ++walkingUpdates_;
    struct Done {
        int& n;
        ~Done() { --n; }
    } done{walkingUpdates_};
    const size_t n = lateUpdates_.size();
    // One enabled after this frame's Start pass waits for its Start (next frame).
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdates_[i];
        if (c && c->started_) c->LateUpdate();
    }
}

// ---- destruction ----

void Scene::Destroy(GameObject& object) {
    if (object.scene_ != this) {
        log::Error("Cannot destroy \"" + object.name + "\": it belongs to another scene");
        return;
    }
    if (object.destroyQueued_ || object.dying_) return;
    object.destroyQueued_ = true;
    // A reference is queued instead of a pointer, so an object freed before the flush, say along
    // with its parent, is simply skipped.
    destroyQueue_.push_back(object.Ref());
}

void Scene::Destroy(Component& component) {
    if (component.destroyQueued_ || component.dying_ || !component.owner_) return;
    component.destroyQueued_ = true;
    // The owner's reference goes along because the component pointer alone cannot tell whether the
    // component still exists.
    destroyComponentQueue_.push_back({component.owner_->Ref(), &component});
}

void Scene::FlushDestroyed() {
    // Callbacks may destroy more; carry that out too, with a bound against endless chains.
    for (int round = 0; round < 64 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++round) {
        std::vector<QueuedComponent> components;
        // Swapping empties the queue before callbacks run, so what they queue goes to the next
        // round and does not disturb this loop.
        components.swap(destroyComponentQueue_);
        for (const auto& q : components) {
            GameObject* owner = q.owner.Get();
            if (!owner) continue;
            for (const auto& c : owner->components_) {
                // The queued pointer is only compared until a match proves that the owner still
                // has the component. The break is needed because the destruction erases from the
                // list being walked.
                if (c.get() == q.component) {
                    DestroyComponentNow(*owner, *q.component);
                    break;
                }
            }
        }
        std::vector<ObjectRef> objects;
        objects.swap(destroyQueue_);
        for (const ObjectRef& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
    if (!destroyQueue_.empty() || !destroyComponentQueue_.empty())
        log::Error("Destroy callbacks keep destroying more objects; the rest waits for the next frame");
}

void Scene::DestroyComponentNow(GameObject& owner, Component& component) {
    component.dying_ = true;
    component.SyncLifecycle();  // OnDisable if it was enabled
    UnqueueStart(component);
    RemoveFromUpdateLists(component);
    component.StopAllRoutines();
    if (component.awoken_ && !component.destroyed_) {
        // Set before the callback, so no nested destruction can call OnDestroy a second time.
        component.destroyed_ = true;
        component.OnDestroy();
    }
    auto& list = owner.components_;
    // Looked up only now, since the callbacks above may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject& object) {
    const ObjectRef ref = object.Ref();
    object.dying_ = true;
    ApplyActivation(object);  // OnDisable, children first

    // OnDestroy, children first. Callbacks may move woken objects into the dying subtree: they are
    // destroyed with it, so walk again until a pass finds nobody new.
    for (int pass = 0; pass < 16; ++pass) {
        // Resolved again on each pass, because a callback may have freed the object in the
        // meantime.
        GameObject* alive = ref.Get();
        if (!alive) return;
        bool calledAny = false;
        auto& snapshot = BorrowScratch();
        struct Release {
            Scene* s;
            ~Release() { s->ReturnScratch(); }
        } release{this};
        CollectComponents(*alive, snapshot, true);
        // Every component in the snapshot leaves the lists and loses its routines before the first
        // OnDestroy runs.
        for (Component* c : snapshot) {
            c->dying_ = true;
            UnqueueStart(*c);
            RemoveFromUpdateLists(*c);
            c->StopAllRoutines();
        }
        for (Component* c : snapshot) {
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                calledAny = true;
                c->OnDestroy();
            }
        }
        // A pass that called something is followed by another, up to 16; a subtree with nothing to
        // call ends after one.
        if (!calledAny) break;
    }
    GameObject* alive = ref.Get();
    if (!alive) return;
    // Nothing that goes with it may stay on a list.
    {
        auto& rest = BorrowScratch();
        struct Release {
            Scene* s;
            ~Release() { s->ReturnScratch(); }
        } release{this};
        CollectComponents(*alive, rest, true);
        for (Component* c : rest) {
            UnqueueStart(*c);
            RemoveFromUpdateLists(*c);
            c->StopAllRoutines();
        }
    }
    auto& list = alive->transform_.OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == alive; });
    if (it != list.end()) {
        // Ownership is taken out first, so the object is freed at the end of this block, after the
        // list has been closed up.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
    }
}

void Scene::DestroyAll() {
    // Ignores a nested call made while the teardown is already running.
    if (tearingDown_) return;
    tearingDown_ = true;
    FlushDestroyed();
    // Repeats because callbacks may create new roots. Each round works from references, as
    // DestroyNow erases from roots_.
    while (!roots_.empty()) {
        std::vector<ObjectRef> roots;
        for (const auto& r : roots_) roots.push_back(r->Ref());
        for (const ObjectRef& ref : roots)
            if (GameObject* o = ref.Get()) DestroyNow(*o);
        FlushDestroyed();
    }
    routines_.Clear();
    startQueue_.clear();
    updates_.clear();
    lateUpdates_.clear();
    updateHoles_ = lateUpdateHoles_ = 0;
    tearingDown_ = false;
}

// ---- queries ----

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_)
        if (!r->hidden_) out.push_back(r.get());
    return out;
}

static int CountBelow(const GameObject& o) {
    // Counts the object itself, so a leaf gives 1 and an object with two leaves gives 3; inactive
    // ones count too.
    int n = 1;
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) n += CountBelow(t.GetChild(i)->gameObject());
    return n;
}

int Scene::ObjectCount() const {
    int n = 0;
    for (const auto& r : roots_)
        if (!r->hidden_) n += CountBelow(*r);
    return n;
}

}  // namespace ps
