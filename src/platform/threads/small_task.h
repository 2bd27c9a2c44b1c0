#pragma once
// A move-only `void()` callable that keeps callables of up to kInlineBytes inside itself, so queuing
// one allocates nothing; a larger one (or one whose move may throw) goes on the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace ps {

class SmallTask {
  public:
    static constexpr std::size_t kInlineBytes = 64;

    SmallTask() = default;
    /// An empty std::function makes an empty task.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallTask>>>
    SmallTask(F&& f) {  // NOLINT(google-explicit-constructor): tasks are passed as callables
        using Callable = std::decay_t<F>;
        if constexpr (std::is_same_v<Callable, std::function<void()>>)
            if (!f) return;
        if constexpr (sizeof(Callable) <= kInlineBytes && alignof(Callable) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Callable>) {
            ::new (static_cast<void*>(storage_)) Callable(std::forward<F>(f));
            ops_ = &kInlineOps<Callable>;
        } else {
            ::new (static_cast<void*>(storage_)) Callable*(new Callable(std::forward<F>(f)));
            ops_ = &kHeapOps<Callable>;
        }
    }
    SmallTask(SmallTask&& other) noexcept { MoveFrom(other); }
    SmallTask& operator=(SmallTask&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    SmallTask(const SmallTask&) = delete;
    SmallTask& operator=(const SmallTask&) = delete;
    ~SmallTask() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->call(storage_); }

  private:
    struct Ops {
        void (*call)(void* storage);
        void (*move)(void* from, void* to) noexcept;  // constructs at `to`, destroys `from`
        void (*destroy)(void* storage) noexcept;
    };
    template <class C>
    static constexpr Ops kInlineOps = {[](void* s) { (*static_cast<C*>(s))(); },
                                       [](void* from, void* to) noexcept {
                                           ::new (to) C(std::move(*static_cast<C*>(from)));
                                           static_cast<C*>(from)->~C();
                                       },
                                       [](void* s) noexcept { static_cast<C*>(s)->~C(); }};
    template <class C>
    static constexpr Ops kHeapOps = {
        [](void* s) { (**static_cast<C**>(s))(); },
        [](void* from, void* to) noexcept { ::new (to) C*(*static_cast<C**>(from)); },
        [](void* s) noexcept { delete *static_cast<C**>(s); }};

    void MoveFrom(SmallTask& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void Reset() noexcept {
        if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
    const Ops* ops_ = nullptr;
};

}  // namespace ps
