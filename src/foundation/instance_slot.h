#pragma once
// The one instance of a class that the game reaches by its class (T::Instance()), held by a member of
// that instance: the slot empties when its holder goes, whatever the order of teardown, so a
// singleton never points at a destroyed object. Main thread only.
namespace ps {

namespace foundation {

template <class T>
class InstanceSlot {
  public:
    /// The instance held now, or nullptr.
    static T* Get() { return held; }

    InstanceSlot() = default;
    ~InstanceSlot() { Reset(); }
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    /// Makes `instance` the one, replacing any other.
    void Take(T& instance) {
        held = &instance;
        mine = &instance;
    }
    /// Makes `instance` the one unless another is held; false (and nothing changes) when one is.
    bool TakeIfFree(T& instance) {
        if (held && held != &instance) return false;
        Take(instance);
        return true;
    }
    /// Whether this holder's instance is the one.
    bool Holds() const { return mine && held == mine; }
    /// Lets go of this holder's instance (a newer holder's stays).
    void Reset() {
        if (mine && held == mine) held = nullptr;
        mine = nullptr;
    }

  private:
    inline static T* held = nullptr;
    T* mine = nullptr;
};

}  // namespace foundation

}  // namespace ps
