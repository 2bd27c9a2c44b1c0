#pragma once
// The game's music: short chiptune loops for the lobby, battles and the castle.
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ps {

/// Every music loop ("lobby_theme", "battle_theme", "castle_theme"), mono at kSynthRate, seamless.
/// `silent`: the same loops, names and lengths, without making the sound (runs nobody hears).
std::vector<ps::ClipPtr> SynthesiseMusic(bool silent = false);

}  // namespace ps
