#pragma once
// A headless scene with a recording silent backend and an AudioManager built from small clips.
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_switches.h"
#include "audio/music_manager.h"
#include "audio/sound_library.h"
#include "platform/audio/silent_backend.h"
#include "support/harness.h"

using namespace ps;

class AudioFixture : public ps::test::HarnessTest {
  protected:
    ps::SilentBackend backend{64};
    bool musicOn = true;
    bool sfxOn = true;

    AudioFixture() {
        backend.AttachTo(engine());
        AudioSwitches::Connect([this] { return musicOn; }, [this] { return sfxOn; });
    }
    ~AudioFixture() override { AudioSwitches::Connect({}, {}); }

    static ps::ClipPtr Clip(const std::string& name, double seconds = 1.0) {
        return ps::AudioClip::FromFloat(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.2f),
                                        1000);
    }

    /// The "Audio" object with the given groups and music lists.
    AudioManager& Build(std::vector<SoundGroup> groups, std::vector<ps::ClipPtr> lobby = {},
                        std::vector<ps::ClipPtr> battle = {}, std::vector<ps::ClipPtr> castle = {}) {
        AudioManager* manager = nullptr;
        scene().CreateObject("Audio", nullptr, [&](ps::GameObject& object) {
            object.AddComponent<SoundLibrary>().soundGroups = std::move(groups);
            manager = &object.AddComponent<AudioManager>();
            auto& music = object.AddComponent<MusicManager>();
            music.lobbyTracks = std::move(lobby);
            music.battleTracks = std::move(battle);
            music.castleTracks = std::move(castle);
        });
        return *manager;
    }

    /// Switches the music setting the way the data service does: the value, then the event.
    void SetMusic(bool on) {
        musicOn = on;
        AudioSwitches::OnChangeMusicVolume().Invoke();
    }

    std::vector<ps::SilentBackend::Entry> Plays() const {
        return backend.Entries(ps::SilentBackend::Action::Play);
    }
};
