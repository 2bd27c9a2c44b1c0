#pragma once
// The device that turns clips into sound. Sources start voices on it and steer them by id.
#include <cstdint>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace ps {

/// One playing clip. Zero is no voice; an id whose sound has ended is simply not playing any more.
using VoiceId = uint64_t;

class AudioBackend {
  public:
    /// A backend that is current stops being current when destroyed.
    virtual ~AudioBackend();
    /// "mixer" or "silent".
    virtual std::string_view Name() const = 0;
    /// Starts `clip` at `volume` (0..1), once or looping; 0 when no voice is free or the clip is empty.
    virtual VoiceId Start(const ClipPtr& clip, float volume, bool loop) = 0;
    /// Changes the volume (0..1) of a playing voice; ignored for a voice that has ended.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Stops a voice at once; ignored for a voice that has ended.
    virtual void Stop(VoiceId voice) = 0;
    /// Whether the voice is still sounding (a looping voice until it is stopped).
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

/// The backend every audio source plays through; a silent one until SetAudioBackend names another.
AudioBackend& CurrentAudioBackend();
/// Makes `backend` current (not owned; it must outlive its use); nullptr returns to the built-in silent one.
void SetAudioBackend(AudioBackend* backend);

}  // namespace ps
