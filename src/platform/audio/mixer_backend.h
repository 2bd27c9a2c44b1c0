#pragma once
// SDL2_mixer backend: one mixer channel per voice, clips converted to the device format once.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/voice_slots.h"

struct Mix_Chunk;

namespace ps {

struct MixerLibrary;

class MixerBackend final : public AudioBackend {
  public:
    /// Opens the audio device at 44100 Hz stereo with `channels` voices; none, with the reason in
    /// `error`, when the device cannot be opened. Only one may be open at a time.
    static std::unique_ptr<MixerBackend> Open(std::string& error, int channels = 64);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    std::string_view Name() const override { return "mixer"; }
    VoiceId Start(const ClipPtr& clip, float volume, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

  private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        ClipPtr clip;  // kept alive while the channel may play it
    };
    MixerBackend(const MixerLibrary& mix, int channels, int frequency, unsigned short format,
                 int deviceChannels);
    Mix_Chunk* ChunkFor(const ClipPtr& clip);
    void DropUnusedChunks();

    const MixerLibrary& mix;
    VoiceSlots<Channel> channels;
    int frequency;
    unsigned short format;
    int deviceChannels;
    std::unordered_map<uint64_t, Converted> chunks;
};

}  // namespace ps
