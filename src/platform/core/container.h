#pragma once
// Tiny dependency-injection container, one per engine, filled by the composition root. Bindings
// create their instance at once or take one made elsewhere (BindInstance, or a ScopedBinding for an
// instance that may go before the container). A class that wants its dependencies has
// `void Inject(Container&)`: a component gets it from its engine's container when it is added (before
// Awake), anything else by Inject(obj). Main thread only.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/type_name.h"
#include "platform/log/log.h"

namespace ps {

class Container {
  public:
    explicit Container(Scene& scene) : scene_(scene) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container() { Clear(); }

    /// Binds a new plain T (built from `args`, then injected). A second binding of T is refused
    /// with std::logic_error.
    template <class T, class... A>
    T& BindSingle(A&&... args) {
        Refuse<T>();
        auto owned = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *owned;
        entries_[typeid(T)] = Entry{&ref, owned};
        order_.push_back(typeid(T));
        Inject(ref);
        return ref;
    }
    /// Binds a new T on a new root scene object named after T without namespaces (kept across reloads). The
    /// component is injected before its Awake.
    template <class T>
    T& BindComponentOnNewObject() {
        Refuse<T>();
        T* made = nullptr;
        GameObject& object = scene_.CreateObject(ShortTypeName<T>(), nullptr, [&](GameObject& o) {
            made = &o.AddComponent<T>();  // injected as it is added
            entries_[typeid(T)] = Entry{made, nullptr};
            order_.push_back(typeid(T));
        });
        object.DontDestroyOnLoad();
        return *made;
    }
    /// Binds an instance owned elsewhere (it must outlive the binding).
    template <class T>
    T& BindInstance(T& instance) {
        Refuse<T>();
        entries_[typeid(T)] = Entry{&instance, nullptr};
        order_.push_back(typeid(T));
        return instance;
    }
    /// Drops the binding of T when it is `instance`; nothing happens otherwise.
    template <class T>
    void Unbind(const T& instance) {
        auto it = entries_.find(typeid(T));
        if (it == entries_.end() || it->second.object != &instance) return;
        entries_.erase(it);
        std::erase(order_, std::type_index(typeid(T)));
    }

    /// The bound T; std::out_of_range naming T when there is none.
    template <class T>
    T& Resolve() const {
        if (T* t = TryResolve<T>()) return *t;
        throw std::out_of_range("Nothing is bound for " + TypeName<T>());
    }
    /// The bound T, or nullptr.
    template <class T>
    T* TryResolve() const {
        auto it = entries_.find(typeid(T));
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second.object);
    }
    template <class T>
    bool IsBound() const {
        return entries_.count(typeid(T)) != 0;
    }

    /// Calls obj.Inject(*this) when T has it; otherwise does nothing.
    template <class T>
    void Inject(T& obj) {
        if constexpr (requires(T & t, Container & c) { t.Inject(c); }) obj.Inject(*this);
    }

    /// Drops every binding; plain singles are destroyed (newest first), scene objects stay.
    void Clear() {
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) entries_.erase(*it);
        order_.clear();
        entries_.clear();
    }

  private:
    struct Entry {
        void* object = nullptr;
        std::shared_ptr<void> owned;  // set for plain singles
    };
    template <class T>
    void Refuse() const {
        if (entries_.count(typeid(T))) throw std::logic_error(TypeName<T>() + " is already bound");
    }

    Scene& scene_;
    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::type_index> order_;
};

/// Binds an instance as T in a container for the life of this object (or until Reset): for an
/// instance that may go before the container, such as a scene object. The container must outlive it
/// (an engine's container outlives the engine's scene).
template <class T>
class ScopedBinding {
  public:
    ScopedBinding() = default;
    ScopedBinding(Container& container, T& instance) { Set(container, instance); }
    ~ScopedBinding() { Reset(); }
    ScopedBinding(const ScopedBinding&) = delete;
    ScopedBinding& operator=(const ScopedBinding&) = delete;

    /// Binds `instance`, ending this object's earlier binding; another instance bound as T is
    /// replaced, with a warning (its holder's Reset then leaves this one alone).
    void Set(Container& container, T& instance) {
        Reset();
        if (T* bound = container.TryResolve<T>()) {
            log::Warning("A second " + TypeName<T>() + " replaces the one bound");
            container.Unbind<T>(*bound);
        }
        container.BindInstance<T>(instance);
        container_ = &container;
        instance_ = &instance;
    }
    void Reset() {
        if (container_) container_->Unbind<T>(*instance_);
        container_ = nullptr;
        instance_ = nullptr;
    }

  private:
    Container* container_ = nullptr;
    T* instance_ = nullptr;
};

}  // namespace ps
