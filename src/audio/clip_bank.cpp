#include "audio/clip_bank.h"

#include <future>

#include "audio/music_tracks.h"
#include "audio/sound_effects.h"

ClipBank::ClipBank(ClipSound sound) {
    const bool silent = sound == ClipSound::Silent;
    auto effects = std::async(silent ? std::launch::deferred : std::launch::async, SynthesiseEffects, silent);
    auto music = SynthesiseMusic(silent);
    clips = effects.get();
    clips.insert(clips.end(), music.begin(), music.end());
}

ps::ClipPtr ClipBank::Find(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip->Name() == name) return clip;
    }
    return nullptr;
}

const ClipBank& ClipBank::Shared(ClipSound sound) {
    if (sound == ClipSound::Silent) {
        static const ClipBank silent(ClipSound::Silent);
        return silent;
    }
    static const ClipBank bank;
    return bank;
}
