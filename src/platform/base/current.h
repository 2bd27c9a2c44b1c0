#pragma once
// The one way to reach a collaborator that is found rather than handed over: an object registers
// itself as the current T (for as long as it lives, or for a scope), and Current<T>() answers the
// newest registration still standing. Registrations nest: removing one uncovers the one before it.
// Main thread only.
#include <algorithm>
#include <utility>
#include <vector>

namespace ps {

namespace detail {
template <class T>
std::vector<T*>& CurrentStack() {
    static std::vector<T*> stack;
    return stack;
}
}  // namespace detail

/// The newest registered T still registered, or nullptr.
template <class T>
T* Current() {
    const auto& stack = detail::CurrentStack<T>();
    return stack.empty() ? nullptr : stack.back();
}

/// Makes `instance` the current T until the matching UnregisterCurrent. The same instance may be
/// registered more than once (a scope over an object that is already registered).
template <class T>
void RegisterCurrent(T& instance) {
    detail::CurrentStack<T>().push_back(&instance);
}

/// Removes the newest registration of `instance`; nothing happens when it has none.
template <class T>
void UnregisterCurrent(T& instance) {
    auto& stack = detail::CurrentStack<T>();
    const auto it = std::find(stack.rbegin(), stack.rend(), &instance);
    if (it != stack.rend()) stack.erase(std::next(it).base());
}

/// Registers an instance as the current T for the life of this object (or until Reset).
template <class T>
class CurrentInstance {
  public:
    CurrentInstance() = default;
    explicit CurrentInstance(T& instance) { Set(instance); }
    ~CurrentInstance() { Reset(); }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

    /// Registers `instance`, ending this object's earlier registration.
    void Set(T& instance) {
        Reset();
        instance_ = &instance;
        RegisterCurrent(instance);
    }
    /// Ends the registration (nothing happens when there is none).
    void Reset() {
        if (instance_) UnregisterCurrent(*std::exchange(instance_, nullptr));
    }

  private:
    T* instance_ = nullptr;
};

}  // namespace ps
