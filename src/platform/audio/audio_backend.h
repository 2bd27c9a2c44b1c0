#pragma once
// The device that turns clips into sound. Sources start voices on it and steer them by id.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/base/event.h"

namespace ps {

class Engine;

/// One playing clip. Zero is no voice; an id whose sound has ended is simply not playing any more.
using VoiceId = uint64_t;

/// Why every voice holds still: the app is in the background (a minimised window, a hidden page), or
/// the game is paused. The sound goes on once no reason is left.
enum class AudioPause : uint8_t { App = 1, Game = 2 };

class AudioBackend {
  public:
    AudioBackend() = default;
    /// An attached backend detaches itself from its engine.
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    /// Makes this the backend of `engine` (engine.audio()) until it is destroyed or attached elsewhere,
    /// and holds the sound while the engine's input says the app is in the background (at once, not at
    /// the next frame: a hidden page runs no frames). Either may go first.
    void AttachTo(Engine& engine);
    /// Holds every voice where it is for `reason`, or lets it go on; playing resumes once no reason is
    /// left. Voices started while paused wait too.
    void SetPaused(AudioPause reason, bool paused);
    bool Paused() const { return pauseReasons_ != 0; }
    /// The engine this backend is attached to while that exists, or nullptr.
    Engine* engine() const { return engineLife_.expired() ? nullptr : engine_; }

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

  protected:
    /// The device stops or goes on (called when the first reason comes or the last one goes).
    virtual void ApplyPause(bool paused) = 0;

  private:
    Engine* engine_ = nullptr;
    std::weak_ptr<const void> engineLife_;
    ScopedSubscription appPause_;
    uint8_t pauseReasons_ = 0;
};

/// The backend the audio sources of `engine` play through: the one attached to it, else a built-in
/// silent one.
AudioBackend& AudioBackendOf(const Engine& engine);

}  // namespace ps
