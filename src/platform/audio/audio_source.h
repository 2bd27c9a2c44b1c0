#pragma once
// A scene component that plays clips through the current audio backend: one main voice (Play,
// optionally looping) and up to kOneShots overlapping one-shots (PlayOneShot). Main thread only.
#include <array>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"

namespace ps {

class AudioSource : public Component {
  public:
    static constexpr int kOneShots = 8;

    /// The clip Play starts. Changing it stops the main voice (one-shots go on).
    void SetClip(ClipPtr value);
    const ClipPtr& clip() const { return clip_; }
    /// Whether Play loops; takes effect at the next Play.
    void SetLoop(bool value) { loop_ = value; }
    bool loop() const { return loop_; }
    /// Volume in [0, 1] (clamped), applied at once to everything this source plays.
    void SetVolume(float value);
    float volume() const { return volume_; }
    /// Mute silences everything this source plays without changing its volume.
    void SetMute(bool value);
    bool mute() const { return mute_; }

    /// Starts the clip from its beginning (restarting it when it plays); nothing without a clip.
    /// Refused with a warning while the source is not active and enabled.
    void Play();
    /// Plays `clip` once at volume × `volumeScale`, over whatever already plays. When all one-shot
    /// voices are busy the oldest is cut. A missing clip plays nothing.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);
    /// Stops the main voice and every one-shot.
    void Stop();
    /// Whether the main voice or any one-shot is sounding.
    bool isPlaying() const;
    /// Whether the main voice (Play) is sounding.
    bool isPlayingMain() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1;
        uint64_t order = 0;
    };
    /// The backend the voices live on; voices of an earlier backend are forgotten.
    AudioBackend& Backend();
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

    ClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    VoiceId main_ = 0;
    std::array<OneShot, kOneShots> oneShots_{};
    uint64_t nextOrder_ = 1;
    const AudioBackend* voicesBackend_ = nullptr;
};

}  // namespace ps
