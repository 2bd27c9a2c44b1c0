#pragma once
// Generational handles: an index into a slot table plus the generation the slot had when the handle
// was made. A handle whose slot has been freed (or reused) no longer resolves. Zero is null.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ps {

template <class Tag>
struct Handle {
    uint32_t index = 0;       // slot + 1; 0 is the null handle
    uint32_t generation = 0;  // generation of the slot when the handle was made
    constexpr bool IsValid() const { return index != 0; }
    constexpr explicit operator bool() const { return IsValid(); }
    constexpr bool operator==(const Handle&) const = default;
};

/// Dense slot table handing out generational handles. Pointers returned by Get stay valid until the
/// value is removed (values live in a std::vector of slots: do not keep pointers across Insert).
template <class T, class Tag = T>
class SlotMap {
  public:
    using HandleType = Handle<Tag>;

    /// Stores `value` in a free slot and returns its handle.
    HandleType Insert(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
            free_.reserve(slots_.capacity());  // so freeing a slot never allocates
        }
        Slot& s = slots_[slot];
        s.value.emplace(std::move(value));
        return {slot + 1, s.generation};
    }
    /// The value of a live handle, else nullptr.
    T* Get(HandleType h) {
        if (!h.IsValid() || h.index > slots_.size()) return nullptr;
        Slot& s = slots_[h.index - 1];
        return (s.generation == h.generation && s.value) ? &*s.value : nullptr;
    }
    const T* Get(HandleType h) const { return const_cast<SlotMap*>(this)->Get(h); }
    bool Contains(HandleType h) const { return Get(h) != nullptr; }
    /// Frees the slot of a live handle (its handles stop resolving); false when already gone.
    bool Remove(HandleType h) {
        if (!Get(h)) return false;
        Slot& s = slots_[h.index - 1];
        s.value.reset();
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(h.index - 1);
        return true;
    }
    /// Live values.
    size_t Size() const { return slots_.size() - free_.size(); }
    /// Slots ever used (live or free); for walking by index with SlotAt.
    size_t Capacity() const { return slots_.size(); }
    /// Value in slot `i` (0-based) or nullptr when free, with its handle in `out`.
    T* SlotAt(size_t i, HandleType* out = nullptr) {
        Slot& s = slots_[i];
        if (!s.value) return nullptr;
        if (out) *out = {static_cast<uint32_t>(i + 1), s.generation};
        return &*s.value;
    }

  private:
    struct Slot {
        std::optional<T> value;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace ps
