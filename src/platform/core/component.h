#pragma once
// Base of every scene component. Lifecycle, in order:
//   Awake      once, when added to an active object (or when its object first becomes active)
//   OnEnable   each time it becomes active and enabled (parents before children)
//   Start      once, before the first Update in which it is active and enabled
//   Update / LateUpdate  every frame while active and enabled
//   OnDisable  each time it stops being active and enabled (children before parents)
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed, if it woke
// Only components whose class overrides Update (or LateUpdate) are put on the per-frame lists; the
// engine finds the override through the type given to AddComponent, so lifecycle overrides must be
// public. Main thread only.
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/routine.h"

namespace ps {

class Engine;
class GameObject;
class Transform;
class Scene;
struct Time;

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// The component's own switch.
    bool enabled() const { return enabled_; }
    /// Switches the component; runs OnEnable/OnDisable when that changes isActiveAndEnabled.
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy (and not being destroyed).
    bool isActiveAndEnabled() const;

    /// The owning object; set when the component is added (not yet in its constructor).
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    /// The engine of the component's scene.
    Engine& engine() const;
    Time& time() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a routine owned by this component and runs it to its first wait. Refused (warning,
    /// null handle) when the component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one of this component's routines; false when it already ended or is not this one's.
    bool StopRoutine(RoutineHandle handle);
    /// Stops every routine of this component (also done on disable and destroy).
    void StopAllRoutines();

  private:
    friend class GameObject;
    friend class Scene;

    /// Brings the callbacks in line with the current state (Awake, OnEnable/OnDisable, lists).
    void SyncLifecycle();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // last callback was OnEnable (true) or none/OnDisable (false)
    bool destroyQueued_ = false;
    bool dying_ = false;      // its destruction is being carried out
    bool destroyed_ = false;  // OnDestroy ran
    bool hasRoutines_ = false;
    bool startQueued_ = false;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    int updateIndex_ = -1;
    int lateUpdateIndex_ = -1;
};

/// `c` as a T, or nullptr. For a final T a plain check of the type, which is much cheaper than
/// dynamic_cast when it misses (a lookup asks every component of every object on its way).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

}  // namespace ps

// GameObject is needed for the template forwarders above; they are defined there.
#include "platform/core/game_object.h"
