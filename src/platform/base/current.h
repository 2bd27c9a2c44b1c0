#pragma once
// For an interface that a lower folder declares and a higher one implements (the screens for the
// battle, the ad policy for the economy): the implementation registers itself with a
// CurrentInstance<T> it owns, and the lower folder asks Current<T>(). Everything else is handed what
// it uses by the composition root, or reaches it through its engine. An interface opts in by
// declaring `static constexpr bool kReachedAsCurrent = true;`. Registrations nest: the newest one
// still standing answers, and ending one uncovers the one before it. Main thread only.
#include <algorithm>
#include <vector>

namespace ps {

template <class T>
concept ReachedAsCurrent = T::kReachedAsCurrent;

namespace detail {
template <class T>
std::vector<T*>& CurrentStack() {
    static std::vector<T*> stack;
    return stack;
}
}  // namespace detail

/// The newest registered T still registered, or nullptr.
template <ReachedAsCurrent T>
T* Current() {
    const auto& stack = detail::CurrentStack<T>();
    return stack.empty() ? nullptr : stack.back();
}

/// Registers an instance as the current T for the life of this object (or until Reset). The same
/// instance may be registered by more than one of these (a scope over one already registered).
template <ReachedAsCurrent T>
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
        detail::CurrentStack<T>().push_back(instance_);
    }
    /// Ends the registration (nothing happens when there is none).
    void Reset() {
        if (!instance_) return;
        auto& stack = detail::CurrentStack<T>();
        const auto it = std::find(stack.rbegin(), stack.rend(), instance_);
        if (it != stack.rend()) stack.erase(std::next(it).base());
        instance_ = nullptr;
    }

  private:
    T* instance_ = nullptr;
};

}  // namespace ps
