#pragma once
// The clips the game makes for itself, synthesised once and found by clip name.
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ps {

class ClipBank {
public:
    /// Synthesises every effect and music loop (a few tens of milliseconds).
    ClipBank();
    /// The clip of that name, or none.
    ps::ClipPtr Find(std::string_view name) const;
    /// Every clip, effects first.
    const std::vector<ps::ClipPtr>& Clips() const { return clips; }
    /// The bank of this run, synthesised on first use.
    static const ClipBank& Shared();

private:
    std::vector<ps::ClipPtr> clips;
};

}  // namespace ps
