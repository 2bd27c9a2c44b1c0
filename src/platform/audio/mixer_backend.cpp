#include "platform/audio/mixer_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_output.h"
#include "platform/log/log.h"

namespace ps {

namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}

// Holds the audio callback off while it lives.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device;
};

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const int count = std::clamp(channels, 1, 255);
    // The backend is made first: the callback gets its address.
    std::unique_ptr<MixerBackend> backend(new MixerBackend(0, SDL_AudioSpec{}, count));
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &MixerBackend::Mix;
    wanted.userdata = backend.get();
    // No changes allowed: SDL converts to what the device takes, so the clips need one format only.
    backend->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &backend->deviceFormat, 0);
    if (backend->device == 0) {
        error = SDL_GetError();
        // SDL's audio stays initialised: quitting it joins its device-watching thread, which sleeps in
        // steps of a tenth of a second, and that wait would come at every start on a machine without sound.
        return nullptr;  // its destructor closes no device
    }
    SDL_PauseAudioDevice(backend->device, 0);
    return backend;
}

MixerBackend::MixerBackend(SDL_AudioDeviceID device_, const SDL_AudioSpec& deviceFormat_, int count)
    : device(device_), deviceFormat(deviceFormat_), channels(count) {}

MixerBackend::~MixerBackend() {
    if (device == 0) return;
    // Paused, the callback is not running and is not called again: nothing reads the voices.
    SDL_PauseAudioDevice(device, 1);
    // On the way out the device goes with the process: no wait for the audio thread to wake.
    if (AudioDeviceLeftToExit()) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::Mix(void* self, Uint8* stream, int length) {
    auto& mixer = *static_cast<MixerBackend*>(self);
    std::memset(stream, mixer.deviceFormat.silence, static_cast<size_t>(length));
    for (int i = 0; i < mixer.channels.Count(); ++i) {
        Channel& c = mixer.channels[i];
        if (!c.playing) continue;
        const size_t size = c.bytes->size();
        for (size_t done = 0; done < static_cast<size_t>(length) && c.playing;) {
            const size_t n = std::min(static_cast<size_t>(length) - done, size - c.position);
            SDL_MixAudioFormat(stream + done, c.bytes->data() + c.position, mixer.deviceFormat.format,
                               static_cast<Uint32>(n), c.volume);
            done += n;
            c.position += n;
            if (c.position >= size) {
                c.position = 0;
                c.playing = c.loop;
            }
        }
    }
}

const std::vector<Uint8>* MixerBackend::ConvertedFor(const ClipPtr& clip) {
    if (auto found = chunks.find(clip->Serial()); found != chunks.end()) return &found->second.bytes;
    DropUnusedChunks();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
                          deviceFormat.format, deviceFormat.channels, deviceFormat.freq) < 0) {
        log::Error("Cannot convert the clip " + clip->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    Converted converted{clip, {}};
    // A silent clip has no samples: its bytes stay the zeros of the resize.
    const size_t bytes = static_cast<size_t>(clip->Frames() * clip->Channels()) * sizeof(int16_t);
    converted.bytes.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    if (!clip->Samples().empty())  // a silent clip's samples may have no storage at all
        std::memcpy(converted.bytes.data(), clip->Samples().data(), clip->Samples().size() * sizeof(int16_t));
    size_t length = bytes;
    if (cvt.needed) {
        cvt.buf = converted.bytes.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            log::Error("Cannot convert the clip " + clip->Name() + ": " + SDL_GetError());
            return nullptr;
        }
        length = static_cast<size_t>(cvt.len_cvt);
    }
    converted.bytes.resize(length);
    if (converted.bytes.empty()) return nullptr;
    return &chunks.emplace(clip->Serial(), std::move(converted)).first->second.bytes;
}

void MixerBackend::DropUnusedChunks() {
    // A clip nobody holds any more cannot be on a channel: channels hold their clip.
    std::erase_if(chunks, [](auto& item) { return item.second.clip.expired(); });
}

VoiceId MixerBackend::Start(const ClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->Frames() == 0) return 0;
    const DeviceLock lock(device);
    for (int i = 0; i < channels.Count(); ++i) {
        Channel& c = channels[i];
        if (c.playing) continue;
        const std::vector<Uint8>* bytes = ConvertedFor(clip);
        if (!bytes) return 0;
        c = Channel{clip, bytes, 0, MixVolume(volume), loop, true};
        return channels.Claim(i);
    }
    return 0;
}

void MixerBackend::ApplyPause(bool paused) {
    SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

bool MixerBackend::IsPlaying(VoiceId voice) const {
    const int index = channels.Resolve(voice);
    if (index < 0) return false;
    const DeviceLock lock(device);
    return channels[index].playing;
}

void MixerBackend::SetVolume(VoiceId voice, float volume) {
    const int index = channels.Resolve(voice);
    if (index < 0) return;
    const DeviceLock lock(device);
    channels[index].volume = MixVolume(volume);
}

void MixerBackend::Stop(VoiceId voice) {
    const int index = channels.Resolve(voice);
    if (index < 0) return;
    const DeviceLock lock(device);
    channels[index].playing = false;
}

}  // namespace ps
