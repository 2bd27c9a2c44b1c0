/*
 * Loads the clip lists and moves them into three components on one new object. SoundLibrary is
 * added before AudioManager, whose Awake looks it up on the same object.
 */
#include "audio/audio_setup.h"

#include "audio/audio_assets.h"
#include "audio/audio_manager.h"
#include "audio/music_manager.h"

namespace ps {

AudioManager& CreateAudio(ps::Scene& scene, const std::filesystem::path& audioDir, ClipSound sound) {
    AudioAssets assets = LoadAudioAssets(audioDir, ClipBank::Shared(sound));
    AudioManager* manager = nullptr;
    scene.CreateObject("Audio", nullptr, [&](ps::GameObject& object) {
        object.AddComponent<SoundLibrary>().soundGroups = std::move(assets.soundGroups);
        // Set inside the callback, which must have run before CreateObject returns, because the
        // result is dereferenced below.
        manager = &object.AddComponent<AudioManager>();
        auto& music = object.AddComponent<MusicManager>();
        music.lobbyTracks = std::move(assets.lobbyTracks);
        music.battleTracks = std::move(assets.battleTracks);
        music.castleTracks = std::move(assets.castleTracks);
    });
    return *manager;
}

}  // namespace ps
