#pragma once
// The clips the game makes for itself, synthesised once and found by clip name.
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

/// Whether a bank's clips carry their sound, or only their names and lengths (runs nobody hears).
enum class ClipSound { Synthesised, Silent };

class ClipBank {
public:
    /// Synthesises every effect and music loop (a few tens of milliseconds); a silent bank costs
    /// next to nothing.
    explicit ClipBank(ClipSound sound = ClipSound::Synthesised);
    /// The clip of that name, or none.
    ps::ClipPtr Find(std::string_view name) const;
    /// Every clip, effects first.
    const std::vector<ps::ClipPtr>& Clips() const { return clips; }
    /// The bank of this run of that kind, made on first use.
    static const ClipBank& Shared(ClipSound sound = ClipSound::Synthesised);

private:
    std::vector<ps::ClipPtr> clips;
};
