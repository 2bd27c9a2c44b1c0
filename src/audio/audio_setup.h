#pragma once
// Puts the game's audio into a scene: one object "Audio" with SoundLibrary, AudioManager and
// MusicManager, filled from the authored data and the synthesised clips.
#include <filesystem>

#include "audio/clip_bank.h"
#include "platform/core/scene.h"

namespace ps {

class AudioManager;

/// Creates the "Audio" object from `audioDir` (normally <assets>/audio) and ClipBank::Shared(sound).
/// Bad or missing data is logged and leaves those sounds silent; the object is always made.
AudioManager& CreateAudio(ps::Scene& scene, const std::filesystem::path& audioDir,
                          ClipSound sound = ClipSound::Synthesised);

}  // namespace ps
