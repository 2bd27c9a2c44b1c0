#pragma once
// Multicast event: listeners are called in subscription order. Main thread only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ps {

/// Small id of one listener of an Event; 0 is "no subscription".
struct Subscription {
    uint32_t id = 0;
    constexpr bool IsValid() const { return id != 0; }
    constexpr bool operator==(const Subscription&) const = default;
};

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    /// Moves the listeners (never while it fires).
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Adds a listener (an empty function is ignored and returns an invalid id). Safe during Invoke:
    /// a listener added while firing is first called at the next firing.
    Subscription Add(Listener listener) {
        if (!listener) return {};
        const Subscription id{++lastId_};
        (firing_ > 0 ? pending_ : listeners_).push_back({id, std::move(listener), true});
        return id;
    }
    /// Removes one listener; returns false when the id is unknown. Safe during Invoke: a listener
    /// removed while firing is not called later in that firing.
    bool Remove(Subscription id) {
        for (auto* list : {&listeners_, &pending_}) {
            for (auto it = list->begin(); it != list->end(); ++it) {
                if (it->id == id && it->alive) {
                    if (firing_ > 0 && list == &listeners_) {
                        it->alive = false;
                        needsCompact_ = true;
                    } else {
                        list->erase(it);
                    }
                    return true;
                }
            }
        }
        return false;
    }
    Subscription operator+=(Listener listener) { return Add(std::move(listener)); }
    bool operator-=(Subscription id) { return Remove(id); }

    /// Calls every live listener in order. May re-enter (a listener may fire the same event).
    void Invoke(Args... args) {
        ++firing_;
        struct Guard {
            Event* e;
            ~Guard() {
                if (--e->firing_ == 0) e->Settle();
            }
        } guard{this};
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].alive) listeners_[i].fn(args...);
        }
    }
    /// Removes every listener (those of a running firing are not called any more).
    void Clear() {
        pending_.clear();
        if (firing_ > 0) {
            for (auto& l : listeners_) l.alive = false;
            needsCompact_ = true;
        } else {
            listeners_.clear();
        }
    }
    /// Live listeners, including ones added during a firing.
    int Count() const {
        int n = static_cast<int>(pending_.size());
        for (const auto& l : listeners_) n += l.alive ? 1 : 0;
        return n;
    }

  private:
    struct Entry {
        Subscription id;
        Listener fn;
        bool alive;
    };
    void Settle() {
        if (needsCompact_) {
            std::erase_if(listeners_, [](const Entry& e) { return !e.alive; });
            needsCompact_ = false;
        }
        for (auto& p : pending_) listeners_.push_back(std::move(p));
        pending_.clear();
    }

    std::vector<Entry> listeners_;
    std::vector<Entry> pending_;
    uint32_t lastId_ = 0;
    int firing_ = 0;
    bool needsCompact_ = false;
};

}  // namespace ps
