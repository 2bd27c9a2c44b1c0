#pragma once
// The game's sound effects, synthesised: every clip that the sound groups name.
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ps {

/// Sample rate of the synthesised clips.
inline constexpr int kSynthRate = 22050;

/// Every effect clip (named like "hit_1", "coin"), mono at kSynthRate, loudness-normalised.
/// `silent`: the same clips, names and lengths, without making the sound (runs nobody hears).
std::vector<ps::ClipPtr> SynthesiseEffects(bool silent = false);

}  // namespace ps
