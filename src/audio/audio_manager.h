#pragma once
// Two looping music players that cross-fade and a ring of eight effect players addressed by sound
// name. Every volume is gated by the player's switches (AudioSwitches). Main thread only.
#include <array>
#include <string_view>

#include "foundation/global_reference.h"
#include "platform/audio/audio_source.h"
#include "platform/base/event.h"

namespace ps {

class SoundLibrary;

class AudioManager : public GlobalReference<AudioManager> {
  public:
    static constexpr int kSfxSources = 8;

    /// Master music volume factor (editor data).
    float volume = 0.7f;

    /// Finds the SoundLibrary on this object, creates the child objects "Music Sources 1"/"2"
    /// (looping, at `volume`) and "SFX Source1".."SFX Source8", and listens to the music switch.
    void Awake() override;
    void OnDestroy() override;

    /// Switches to the other music player, gives it `clip` (started when present) and cross-fades
    /// over `fadeDuration` seconds of game time (0 or less switches at once). A new call ends a
    /// running fade. The faded-out player keeps playing at volume 0.
    void PlayMusic(const ps::ClipPtr& clip, float fadeDuration);
    /// Plays a random clip of the named group once on the next effect player, at base effects
    /// volume × `volume`; an unknown name plays nothing, but the ring still advances.
    void PlaySFX(std::string_view name, float volume);
    /// Plays `clip` once on the next effect player, at base effects volume × `volume`.
    void PlaySFX(const ps::ClipPtr& clip, float volume);
    /// Stops all eight effect players.
    void StopSFX();
    /// Sets the active music player to base music volume × `volume` (on a music switch change).
    void ChangeMusicVolume();

    /// 1 when the music switch is on, else 0.
    static float BaseMusicVolume();
    /// 1 when the effects switch is on, else 0.
    static float BaseSFXVolume();

    ps::AudioSource& MusicSource(int index) const { return *musicSources.at(static_cast<size_t>(index)); }
    ps::AudioSource& SfxSource(int index) const { return *sfxSources.at(static_cast<size_t>(index)); }
    /// Index (0 or 1) of the active music player.
    int ActiveMusicSourceIndex() const { return activeMusicSourceIndex; }
    /// Index of the effect player the next effect uses.
    int CurrentSFXSourcesIndex() const { return currentSFXSourcesIndex; }
    SoundLibrary* Library() const { return library; }

  private:
    ps::Routine CrossFade(ps::AudioSource& active, ps::AudioSource& other, float fadeDuration);
    void SetFadeVolumes(ps::AudioSource& active, ps::AudioSource& other, float percent);

    std::array<ps::AudioSource*, 2> musicSources{};
    std::array<ps::AudioSource*, kSfxSources> sfxSources{};
    int activeMusicSourceIndex = 0;
    SoundLibrary* library = nullptr;
    int currentSFXSourcesIndex = 0;
    ps::RoutineHandle fade;
    ps::ScopedSubscription musicSwitch;
};

}  // namespace ps
