#pragma once
// The handlers that animation events call, by name. Several handlers may share a name; all run,
// in the order they were added. A handler tied to an owner component is skipped once that
// component is gone from the animator's object.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class Component;

class AnimationEventTable {
  public:
    using Handler = std::function<void()>;
    using TextHandler = std::function<void(std::string_view)>;  // receives the event's text (may be empty)

    /// Adds a handler for events called `name`. `owner` (optional) is the component it belongs to.
    void Add(std::string name, Handler handler, const Component* owner = nullptr);
    void Add(std::string name, TextHandler handler, const Component* owner = nullptr);
    /// Removes every handler of `owner`.
    void RemoveOwner(const Component* owner);
    /// Whether any handler answers to `name`.
    bool Has(std::string_view name) const;
    /// Calls the handlers of `name` with `text`; handlers whose owner `isAlive` rejects are skipped.
    /// Returns how many ran. Handlers may add or remove handlers while it runs.
    template <class IsAlive>
    int Call(std::string_view name, std::string_view text, IsAlive&& isAlive) const;
    void Clear() { entries_.clear(); }

  private:
    friend class Animator;
    struct Entry {
        std::string name;
        Handler handler;
        TextHandler textHandler;
        const Component* owner = nullptr;
        bool pulled = false;  // added by a receiver when the animator bound; dropped on rebind
    };
    void RemovePulled();
    std::vector<Entry> entries_;
    const Component* pullingFrom_ = nullptr;  // the receiver being asked, while binding
};

/// Implemented by components whose handlers an animator on the same object should call.
/// The animator asks every such component when it binds (first evaluation after a controller is
/// set, and each Rebind).
class IAnimationEventReceiver {
  public:
    virtual ~IAnimationEventReceiver() = default;
    /// Adds this component's handlers to `table`; they are tied to this component by themselves.
    virtual void RegisterAnimationEvents(AnimationEventTable& table) = 0;
};

template <class IsAlive>
int AnimationEventTable::Call(std::string_view name, std::string_view text, IsAlive&& isAlive) const {
    int ran = 0;
    // By index and by copy: a handler may change the table.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name != name) continue;
        if (entries_[i].owner && !isAlive(entries_[i].owner)) continue;
        if (entries_[i].handler) {
            Handler h = entries_[i].handler;
            h();
        } else if (entries_[i].textHandler) {
            TextHandler h = entries_[i].textHandler;
            h(text);
        }
        ++ran;
    }
    return ran;
}

}  // namespace ps
