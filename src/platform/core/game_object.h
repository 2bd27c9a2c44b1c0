#pragma once
// A scene object: a name, an active flag, a layer, a Transform and its components. Created by
// Scene::CreateObject or Scene::Instantiate, owned by its parent (or the scene), and destroyed only
// through Scene::Destroy at the end of a frame. Main thread only.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/transform.h"

namespace ps {

class Container;
class ObjectPool;

class GameObject {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;

    /// Switches the object; runs OnEnable (parents first) or OnDisable (children first) for the
    /// components whose isActiveAndEnabled changes.
    void SetActive(bool value);
    bool activeSelf() const { return active_; }
    /// Active itself and all its parents (and not being built or destroyed).
    bool activeInHierarchy() const { return activeInHierarchy_; }

    /// Layer 0..31 (physics masks and cameras select by it).
    int layer() const { return layer_; }
    /// Sets the layer; a value outside 0..31 is refused with an error.
    void SetLayer(int value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    /// Marks the object to survive scene reloads (a flag read by the code that reloads).
    void DontDestroyOnLoad() { persistent_ = true; }
    bool isPersistent() const { return persistent_; }
    /// Weak reference that stops resolving once the object is destroyed.
    ObjectRef Ref() const { return ObjectRef(handle_); }
    /// Destroy has been asked for this object (or an ancestor) and not yet carried out.
    bool isDestroyQueued() const;

    /// Adds a new T built from `args`. A T with `void Inject(Container&)` is first handed its engine's
    /// container (what the composition root bound); then Awake and OnEnable run at once when the
    /// object is active.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    /// First component that is a T (derived types match), else nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// First T on this object or below it (self first, then depth-first in sibling order); inactive
    /// objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The same into `out` (cleared first), which keeps its capacity between calls.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// First T on this object or above it.
    template <class T>
    T* GetComponentInParent() const;
    /// Every component, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class ObjectPool;
    friend class Component;

    GameObject(Scene& scene, std::string name);
    struct Hooks {
        bool update;
        bool lateUpdate;
    };
    Component& Attach(std::unique_ptr<Component> component, Hooks hooks);
    /// The container of this object's engine.
    Container& EngineContainer() const;
    /// Recomputes activeInHierarchy below and at this object (no callbacks).
    void RefreshHierarchyActive();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Handle<GameObject> handle_;
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool building_ = false;  // being built by Instantiate: no lifecycle yet
    bool dying_ = false;     // its destruction is being carried out
    bool destroyQueued_ = false;
    bool persistent_ = false;
    bool hidden_ = false;         // internal roots (the pool's) are left out of searches
    ObjectPool* pool_ = nullptr;  // pool that made it, if any
    int poolPrefab_ = -1;         // index of its prefab in that pool
    bool pooledSpawned_ = false;
};

// ---- templates ----

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    if constexpr (requires(T & t, Container & c) { t.Inject(c); }) {
        static_cast<Component&>(ref).owner_ = this;  // Inject may ask for its object or engine
        ref.Inject(EngineContainer());
    }
    const Hooks hooks{!std::is_same_v<decltype(&T::Update), void (Component::*)()>,
                      !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>};
    Attach(std::move(component), hooks);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_.childCount(); ++i)
        if (T* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (int i = 0; i < transform_.childCount(); ++i)
        transform_.GetChild(i)->gameObject().CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace ps
