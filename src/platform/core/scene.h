#pragma once
// The scene: every live GameObject, the per-frame lists of components, the destroy queue and the
// routines. Walks over objects and components guard against changes made by callbacks (they use
// snapshots or indices into lists that only grow during a walk). Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/routine.h"

namespace ps {

class Engine;
struct Time;

class Scene {
  public:
    /// The scene of `engine` (made by the engine itself).
    Scene(Time& time, Engine& engine);
    /// Destroys every object (OnDisable, OnDestroy) and routine.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// New active object under `parent` (nullptr: a root) at the parent's origin.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// New object built by `build` before any Awake/OnEnable; then it wakes if active.
    GameObject& CreateObject(std::string name, Transform* parent,
                             const std::function<void(GameObject&)>& build);
    /// New object from a prefab (named after its id), placed at the world position and rotation.
    GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    /// Queues the object (and its children) for destruction at the end of the frame: OnDisable, then
    /// OnDestroy, children first. Asking twice is harmless.
    void Destroy(GameObject& object);
    /// Queues one component for destruction at the end of the frame.
    void Destroy(Component& component);
    /// Carries out queued destructions (the engine calls it at the end of each frame; callbacks that
    /// destroy more are carried out in the same call).
    void FlushDestroyed();
    /// Destroys every object now, persistent ones included (callbacks run). Not from a callback.
    void DestroyAll();

    /// First T (derived types match) in root order, depth-first; inactive objects only with includeInactive.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    /// Every T in the same order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// Root objects in order (internal roots left out).
    std::vector<GameObject*> RootObjects() const;
    /// Live objects, internal roots (the pool's) and their children left out.
    int ObjectCount() const;

    /// Runs Start of the components waiting for it, then Update of the started, enabled ones (the engine
    /// calls it once per frame).
    void RunUpdate();
    /// Runs LateUpdate of the started, enabled ones.
    void RunLateUpdate();

    RoutineScheduler& routines() { return routines_; }
    /// Starts a routine owned by no component (it ends by itself or by StopRoutine).
    RoutineHandle StartRoutine(Routine routine) { return routines_.Start(std::move(routine), nullptr); }
    bool StopRoutine(RoutineHandle handle) { return routines_.Stop(handle); }

    Time& time() const { return time_; }
    /// The engine this scene belongs to.
    Engine& engine() const { return engine_; }
    /// Every live scene, oldest first (one per engine). For lookups the design makes "in the loaded
    /// scenes" without a scene at hand (a singleton found or created on first use); anything else
    /// reaches its scene through its component or the object that holds it.
    static const std::vector<Scene*>& Loaded();

    /// Internal: an object left out of searches and RootObjects (the pool's root).
    GameObject& CreateHiddenRoot(std::string name);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class ObjectPool;

    GameObject& NewObject(std::string name, Transform* parent, bool building);
    void FinishBuilding(GameObject& object);
    /// Re-evaluates activity below `object` and runs the callbacks due (enable parent first, disable
    /// children first).
    void ApplyActivation(GameObject& object);
    void CollectComponents(GameObject& object, std::vector<Component*>& out, bool childrenFirst) const;
    std::vector<Component*>& BorrowScratch();
    void ReturnScratch();

    void AddToUpdateLists(Component& c);
    void RemoveFromUpdateLists(Component& c);
    void QueueStart(Component& c);
    void UnqueueStart(Component& c);
    void Compact(std::vector<Component*>& list, int& holes, bool late);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(GameObject& owner, Component& component);

    template <class T>
    static void Collect(const GameObject& o, std::vector<T*>& out, bool includeInactive, bool firstOnly);
    /// The first T in `o` and its children (the order of Collect), without a list.
    template <class T>
    static T* FindFirst(const GameObject& o, bool includeInactive);

    Time& time_;
    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    int updateHoles_ = 0;
    int lateUpdateHoles_ = 0;
    int walkingUpdates_ = 0;  // >0 while a list is being walked: holes are left for later
    std::vector<Component*> startQueue_;
    std::deque<std::vector<Component*>> scratch_;  // one per nesting depth of activation walks
    size_t scratchDepth_ = 0;
    std::vector<ObjectRef> destroyQueue_;
    struct QueuedComponent {
        ObjectRef owner;
        Component* component;
    };
    std::vector<QueuedComponent> destroyComponentQueue_;
    RoutineScheduler routines_;
    bool tearingDown_ = false;
};

template <class T>
void Scene::Collect(const GameObject& o, std::vector<T*>& out, bool includeInactive, bool firstOnly) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (auto* t = ComponentAs<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    const Transform& tr = o.transform();
    for (int i = 0; i < tr.childCount(); ++i) {
        Collect(tr.GetChild(i)->gameObject(), out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Scene::FindFirst(const GameObject& o, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) return nullptr;
    for (const auto& c : o.components())
        if (auto* t = ComponentAs<T>(c.get())) return t;
    const Transform& tr = o.transform();
    for (int i = 0; i < tr.childCount(); ++i)
        if (T* t = FindFirst<T>(tr.GetChild(i)->gameObject(), includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& r : roots_) {
        if (r->hidden_) continue;
        if (T* t = FindFirst<T>(*r, includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& r : roots_)
        if (!r->hidden_) Collect(*r, out, includeInactive, false);
    return out;
}

}  // namespace ps
