#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace ps {

AudioBackend& AudioSource::Backend() {
    AudioBackend& backend = AudioBackendOf(engine());
    if (voicesBackend_ != &backend) {
        main_ = 0;
        oneShots_.fill({});
        voicesBackend_ = &backend;
    }
    return backend;
}

void AudioSource::SetClip(ClipPtr value) {
    if (value == clip_) return;
    if (main_) Backend().Stop(main_);
    main_ = 0;
    clip_ = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    AudioBackend& backend = Backend();
    if (main_) backend.SetVolume(main_, Effective(1));
    // Each shot keeps its own scale, so a shot at 0.4 goes to 0.2 when the volume becomes 0.5.
    for (const OneShot& shot : oneShots_)
        if (shot.voice) backend.SetVolume(shot.voice, Effective(shot.scale));
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    // Setting the same volume again sends the new effective level, 0 when muted, to all held
    // voices.
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        log::Warning("Cannot play a disabled audio source on " + gameObject().name);
        return;
    }
    AudioBackend& backend = Backend();
    if (main_) backend.Stop(main_);
    main_ = clip_ ? backend.Start(clip_, Effective(1), loop_) : 0;
}

void AudioSource::PlayOneShot(const ClipPtr& shotClip, float volumeScale) {
    if (!shotClip) return;
    if (!isActiveAndEnabled()) {
        log::Warning("Cannot play a disabled audio source on " + gameObject().name);
        return;
    }
    AudioBackend& backend = Backend();
    OneShot* slot = &oneShots_[0];
    // Takes the first free slot, counting one whose sound has ended. If none is free, slot ends on
    // the lowest order: with orders 5 to 12 in use, 5 is cut.
    for (OneShot& shot : oneShots_) {
        if (shot.voice && !backend.IsPlaying(shot.voice)) shot = {};
        if (!shot.voice) {
            slot = &shot;
            break;
        }
        if (shot.order < slot->order) slot = &shot;
    }
    if (slot->voice) backend.Stop(slot->voice);
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    *slot = {backend.Start(shotClip, Effective(scale), false), scale, nextOrder_++};
    // A failed start clears the slot, so it counts as free next time.
    if (!slot->voice) *slot = {};
}

void AudioSource::Stop() {
    AudioBackend& backend = Backend();
    if (main_) backend.Stop(main_);
    main_ = 0;
    for (OneShot& shot : oneShots_) {
        if (shot.voice) backend.Stop(shot.voice);
        shot = {};
    }
}

bool AudioSource::isPlayingMain() const {
    const AudioBackend& backend = AudioBackendOf(engine());
    return voicesBackend_ == &backend && main_ && backend.IsPlaying(main_);
}

bool AudioSource::isPlaying() const {
    const AudioBackend& backend = AudioBackendOf(engine());
    if (voicesBackend_ != &backend) return false;
    if (isPlayingMain()) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&backend](const OneShot& s) { return s.voice && backend.IsPlaying(s.voice); });
}

}  // namespace ps
