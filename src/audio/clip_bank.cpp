#include "audio/clip_bank.h"

#include <future>

#include "audio/music_tracks.h"
#include "audio/sound_effects.h"

namespace ps {

ClipBank::ClipBank() {
    auto effects = std::async(std::launch::async, SynthesiseEffects);
    auto music = SynthesiseMusic();
    clips = effects.get();
    clips.insert(clips.end(), music.begin(), music.end());
}

ps::ClipPtr ClipBank::Find(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip->Name() == name) return clip;
    }
    return nullptr;
}

const ClipBank& ClipBank::Shared() {
    static const ClipBank bank;
    return bank;
}

}  // namespace ps
