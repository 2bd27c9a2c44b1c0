#pragma once
// Multicast event: listeners are called in subscription order. A subscriber that does not own the
// event holds a ScopedSubscription (Event::Subscribe): it ends with its holder, whichever of the two
// goes first. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ps {

/// Small id of one listener of an Event; 0 is "no subscription".
struct Subscription {
    uint32_t id = 0;
    constexpr bool IsValid() const { return id != 0; }
    constexpr bool operator==(const Subscription&) const = default;
};

namespace detail {
// What a ScopedSubscription knows of its event: cleared (the cell freed) when the event goes.
struct EventCell {
    void* event = nullptr;
    bool (*remove)(void* event, Subscription id) = nullptr;
};
}  // namespace detail

/// One listener of an Event, removed when this is destroyed or reset. Safe when the event has gone
/// first (it then does nothing). Move-only.
class ScopedSubscription {
  public:
    ScopedSubscription() = default;
    ~ScopedSubscription() { Reset(); }
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : cell_(std::move(other.cell_)), id_(std::exchange(other.id_, Subscription{})) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cell_ = std::move(other.cell_);
            id_ = std::exchange(other.id_, Subscription{});
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

    /// Removes the listener now (when its event still exists); afterwards this holds nothing.
    void Reset() {
        if (const auto cell = cell_.lock()) cell->remove(cell->event, id_);
        cell_.reset();
        id_ = {};
    }
    /// Whether this holds a listener of an event that still exists.
    bool IsActive() const { return id_.IsValid() && !cell_.expired(); }

  private:
    template <class... Args>
    friend class Event;
    ScopedSubscription(std::weak_ptr<detail::EventCell> cell, Subscription id)
        : cell_(std::move(cell)), id_(id) {}

    std::weak_ptr<detail::EventCell> cell_;
    Subscription id_;
};

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    /// Moves the listeners and their scoped subscriptions (never while it fires). Assigning ends the
    /// subscriptions of the listeners it replaces.
    Event(Event&& other) noexcept { TakeFrom(other); }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) TakeFrom(other);
        return *this;
    }

    /// Adds a listener that stays until the event goes, Remove or Clear: for an event that its
    /// subscriber owns or outlives (Subscribe is the form for any other). An empty function is ignored
    /// and returns an invalid id. Safe during Invoke: a listener added while firing is first called at
    /// the next firing.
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
    /// Adds a listener that ends with the returned object (or with the event, when that goes first).
    [[nodiscard]] ScopedSubscription Subscribe(Listener listener) {
        const Subscription id = Add(std::move(listener));
        if (!id.IsValid()) return {};
        if (!cell_) cell_ = std::make_shared<detail::EventCell>(detail::EventCell{this, &RemoveFrom});
        return ScopedSubscription(cell_, id);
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
    static bool RemoveFrom(void* event, Subscription id) { return static_cast<Event*>(event)->Remove(id); }
    void TakeFrom(Event& other) {
        listeners_ = std::move(other.listeners_);
        pending_ = std::move(other.pending_);
        lastId_ = std::exchange(other.lastId_, 0);
        other.listeners_.clear();
        other.pending_.clear();
        cell_ = std::move(other.cell_);  // the cell of the listeners replaced goes: theirs end
        if (cell_) cell_->event = this;
    }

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
    std::shared_ptr<detail::EventCell> cell_;  // made by the first Subscribe
};

}  // namespace ps
