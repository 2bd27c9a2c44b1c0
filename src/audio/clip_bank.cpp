#include "audio/clip_bank.h"
#include "platform/base/background_task.h"

#include <future>

#include "audio/music_tracks.h"
#include "audio/sound_effects.h"

ClipBank::ClipBank() {
    auto effects = ps::StartBackgroundTask(SynthesiseEffects);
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
