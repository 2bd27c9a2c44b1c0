#include "audio/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio_switches.h"
#include "audio/sound_library.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace ps {

float AudioManager::BaseMusicVolume() {
    return AudioSwitches::CanPlayMusic() ? 1.0f : 0.0f;
}

float AudioManager::BaseSFXVolume() {
    return AudioSwitches::CanPlaySFX() ? 1.0f : 0.0f;
}

void AudioManager::Awake() {
    GlobalReference<AudioManager>::Awake();
    library = GetComponent<SoundLibrary>();
    for (int i = 0; i < 2; ++i) {
        auto& child = scene().CreateObject("Music Sources " + std::to_string(i + 1), &transform());
        auto& source = child.AddComponent<ps::AudioSource>();
        source.SetLoop(true);
        source.SetVolume(volume);
        musicSources[static_cast<size_t>(i)] = &source;
    }
    for (int i = 0; i < kSfxSources; ++i) {
        auto& child = scene().CreateObject("SFX Source" + std::to_string(i + 1), &transform());
        sfxSources[static_cast<size_t>(i)] = &child.AddComponent<ps::AudioSource>();
    }
    musicSwitch = AudioSwitches::OnChangeMusicVolume().Subscribe([this] { ChangeMusicVolume(); });
}

void AudioManager::OnDestroy() {
    musicSwitch.Reset();
    GlobalReference<AudioManager>::OnDestroy();
}

void AudioManager::PlayMusic(const ps::ClipPtr& clip, float fadeDuration) {
    // Flips between 0 and 1. From the initial 0, the first call plays on source 1 and fades out
    // source 0.
    activeMusicSourceIndex = 1 - activeMusicSourceIndex;
    ps::AudioSource& active = *musicSources[static_cast<size_t>(activeMusicSourceIndex)];
    ps::AudioSource& other = *musicSources[static_cast<size_t>(1 - activeMusicSourceIndex)];
    active.SetClip(clip);
    // A null clip still swaps and fades, so the old music goes quiet with no new playback started.
    if (clip) active.Play();
    StopRoutine(fade);  // two fades at once would fight over the volumes
    fade = {};
    // The negated comparison also catches NaN. An infinite duration would add 0 to the fade on
    // each frame and never finish it.
    if (!(fadeDuration > 0) || !std::isfinite(fadeDuration) || !isActiveAndEnabled()) {
        SetFadeVolumes(active, other, 1);
        return;
    }
    fade = StartRoutine(CrossFade(active, other, fadeDuration));
}

void AudioManager::SetFadeVolumes(ps::AudioSource& active, ps::AudioSource& other, float percent) {
    const float t = std::clamp(percent, 0.0f, 1.0f);
    // With volume 0.7, the switch on and percent 0.25, the active source gets 0.175 and the other
    // 0.525; the two add up to 0.7 throughout.
    const float full = volume * BaseMusicVolume();
    active.SetVolume(full * t);
    other.SetVolume(full * (1 - t));
}

ps::Routine AudioManager::CrossFade(ps::AudioSource& active, ps::AudioSource& other, float fadeDuration) {
    float percent = 0;
    while (percent < 1) {
        // A 0.5 second frame in a 2 second fade adds 0.25. The last step may pass 1, which
        // SetFadeVolumes clamps, so the fade ends exactly at full and zero.
        percent += time().deltaTime / fadeDuration;
        SetFadeVolumes(active, other, percent);
        co_await ps::NextFrame();
    }
}

void AudioManager::ChangeMusicVolume() {
    // During a fade the next CrossFade step overwrites this value, but it reads the same switch,
    // so the change still holds.
    musicSources[static_cast<size_t>(activeMusicSourceIndex)]->SetVolume(BaseMusicVolume() * volume);
}

void AudioManager::PlaySFX(std::string_view name, float sfxVolume) {
    PlaySFX(library ? library->GetClipFromName(name) : nullptr, sfxVolume);
}

void AudioManager::PlaySFX(const ps::ClipPtr& clip, float sfxVolume) {
    sfxSources[static_cast<size_t>(currentSFXSourcesIndex)]->PlayOneShot(clip, BaseSFXVolume() * sfxVolume);
    // Wraps from 7 to 0, so the ninth effect goes to the same source as the first.
    currentSFXSourcesIndex = (currentSFXSourcesIndex + 1) % kSfxSources;
}

void AudioManager::StopSFX() {
    for (ps::AudioSource* source : sfxSources) source->Stop();
}

}  // namespace ps
