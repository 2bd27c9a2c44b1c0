#pragma once
// The audio device, mixed by us: one voice per channel, clips converted to the device format once and
// summed in SDL's audio callback with each voice's volume (SDL_MixAudioFormat, as SDL2_mixer mixes).
// The clips are samples in memory, so none of SDL2_mixer's decoders (some sixty shared libraries) is
// needed to play them.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/voice_slots.h"

namespace ps {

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

  protected:
    void ApplyPause(bool paused) override;

  private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;  // in the device's format
    };
    struct Channel {
        ClipPtr clip;                       // kept alive while the channel may play it
        const std::vector<Uint8>* bytes{};  // its converted samples
        size_t position = 0;                // next byte to mix
        int volume = SDL_MIX_MAXVOLUME;     // 0 to SDL_MIX_MAXVOLUME
        bool loop = false;
        bool playing = false;
    };
    MixerBackend(SDL_AudioDeviceID device, const SDL_AudioSpec& deviceFormat, int channels);
    static void Mix(void* self, Uint8* stream, int length);
    const std::vector<Uint8>* ConvertedFor(const ClipPtr& clip);
    void DropUnusedChunks();

    SDL_AudioDeviceID device;
    SDL_AudioSpec deviceFormat;    // what the device was opened with
    VoiceSlots<Channel> channels;  // the callback reads them under the device's lock
    std::unordered_map<uint64_t, Converted> chunks;
};

}  // namespace ps
