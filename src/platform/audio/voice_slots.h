#pragma once
// Fixed table of voice slots with generations, so an old VoiceId never steers a reused slot.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace ps {

template <typename Slot>
class VoiceSlots {
  public:
    /// `count` slots (at most 255), all free.
    explicit VoiceSlots(int count)
        : slots(static_cast<size_t>(count)), generations(static_cast<size_t>(count), 0) {}

    int Count() const { return static_cast<int>(slots.size()); }
    /// The id for slot `index`, new generation: the previous id of the slot stops resolving.
    VoiceId Claim(int index) {
        ++generations[static_cast<size_t>(index)];
        return (generations[static_cast<size_t>(index)] << 8) | static_cast<VoiceId>(index + 1);
    }
    /// The slot index an id names, or -1 when the id is 0, out of range or of an older generation.
    int Resolve(VoiceId id) const {
        const auto index = static_cast<int>(id & 0xFF) - 1;
        if (index < 0 || index >= Count()) return -1;
        return (id >> 8) == generations[static_cast<size_t>(index)] ? index : -1;
    }
    Slot& operator[](int index) { return slots[static_cast<size_t>(index)]; }
    const Slot& operator[](int index) const { return slots[static_cast<size_t>(index)]; }

  private:
    std::vector<Slot> slots;
    std::vector<uint64_t> generations;
};

}  // namespace ps
