#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/log/log.h"

namespace ps {

namespace {
// Atomic, so clips made on different threads still get different numbers.
std::atomic<uint64_t> nextSerial{1};
}

AudioClip::AudioClip(std::string name_, std::vector<int16_t> samples_, int sampleRate_, int channels_)
    : name(std::move(name_)),
      samples(std::move(samples_)),
      sampleRate(sampleRate_),
      channels(channels_),
      frames(0),
      serial(nextSerial++) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip '" + name + "': channels must be 1 or 2");
    if (sampleRate <= 0)
        throw std::invalid_argument("audio clip '" + name + "': sample rate must be positive");
    // The modulo relies on the channel check above. Five stereo samples become four, which makes
    // two frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    frames = static_cast<int64_t>(samples.size()) / channels;
}

ClipPtr AudioClip::Silent(std::string name, int64_t frames, int sampleRate, int channels) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{}, sampleRate, channels);
    // The constructor counted 0 frames from the empty samples, so the length is set here, while
    // the clip is not yet const.
    clip->frames = std::max<int64_t>(frames, 0);
    return clip;
}

ClipPtr AudioClip::FromFloat(std::string name, const std::vector<float>& in, int sampleRate, int channels) {
    std::vector<int16_t> pcm(in.size());
    std::transform(in.begin(), in.end(), pcm.begin(), [](float s) {
        // NaN and infinities become silence, because clamping does not remove a NaN and rounding
        // one has no usable result.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Both ends scale by 32767, so -1 gives -32767 and 0.5 gives 16384 (16383.5 rounded away
        // from zero).
        return static_cast<int16_t>(std::lround(c * 32767.0f));
    });
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), sampleRate, channels);
}

ClipPtr AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        log::Error("Cannot read the sound file " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const int channels = std::min<int>(format.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), format.freq) < 0) {
        log::Error("Cannot convert the sound file " + path + ": " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<Uint8> work(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        log::Error("Cannot convert the sound file " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<int16_t> pcm(bytes / sizeof(int16_t));
    std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
    return std::make_shared<const AudioClip>(std::filesystem::path(path).stem().string(), std::move(pcm),
                                             format.freq, channels);
}

}  // namespace ps
