#include "audio/clip_bank.h"
#include "platform/threads/background_task.h"

#include <future>

#include "audio/clip_cache.h"
#include "audio/music_tracks.h"
#include "audio/sound_effects.h"

namespace ps {

namespace {

std::filesystem::path& SharedCacheFile() {
    static std::filesystem::path file;
    return file;
}

}  // namespace

void ClipBank::SetSharedCacheFile(std::filesystem::path file) {
    SharedCacheFile() = std::move(file);
}

ClipBank::ClipBank(ClipSound sound, const std::filesystem::path& cacheFile) {
    const bool silent = sound == ClipSound::Silent;
    // Silent banks neither read nor write the cache, so soundless clips never end up in the file.
    const bool cached = !silent && !cacheFile.empty();
    if (cached) {
        if (auto stored = ClipCache::Load(cacheFile, ClipCache::BuildKey())) {
            clips = std::move(*stored);
            return;
        }
    }
    // Silent clips are quick: made here; sounding ones on a second thread where there is one.
    auto effects = silent ? std::async(std::launch::deferred, SynthesiseEffects, silent)
                          : ps::StartBackgroundTask([silent] { return SynthesiseEffects(silent); });
    auto music = SynthesiseMusic(silent);
    // Waits for the background task, or runs the deferred silent call right here.
    clips = effects.get();
    clips.insert(clips.end(), music.begin(), music.end());
    // The result is ignored: after a failed save the clips in memory are still complete.
    if (cached) ClipCache::Save(cacheFile, ClipCache::BuildKey(), clips);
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
    static const ClipBank bank(ClipSound::Synthesised, SharedCacheFile());
    return bank;
}

}  // namespace ps
