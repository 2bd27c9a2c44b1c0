#include "platform/audio/mixer_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/mixer_library.h"
#include "platform/log/log.h"

namespace ps {

namespace {
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error, int channels) {
    const MixerLibrary* lib = MixerLibrary::Load(error);
    if (!lib) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (lib->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        // SDL's audio stays initialised: quitting it joins its device-watching thread, which sleeps in
        // steps of a tenth of a second, and that wait would come at every start on a machine without sound.
        return nullptr;
    }
    int frequency = 0, deviceChannels = 0;
    Uint16 format = 0;
    lib->QuerySpec(&frequency, &format, &deviceChannels);
    const int count = std::clamp(channels, 1, 255);
    lib->AllocateChannels(count);
    return std::unique_ptr<MixerBackend>(new MixerBackend(*lib, count, frequency, format, deviceChannels));
}

MixerBackend::MixerBackend(const MixerLibrary& lib, int count, int frequency_, unsigned short format_,
                           int deviceChannels_)
    : mix(lib), channels(count), frequency(frequency_), format(format_), deviceChannels(deviceChannels_) {}

MixerBackend::~MixerBackend() {
    mix.HaltChannel(-1);
    for (auto& [serial, converted] : chunks) mix.FreeChunk(converted.chunk);
    mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::ChunkFor(const ClipPtr& clip) {
    if (auto found = chunks.find(clip->Serial()); found != chunks.end()) return found->second.chunk;
    DropUnusedChunks();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
                          format, static_cast<Uint8>(deviceChannels), frequency) < 0) {
        log::Error("Cannot convert the clip " + clip->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    Converted converted{clip, {}, nullptr};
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
    converted.chunk = mix.QuickLoadRaw(converted.bytes.data(), static_cast<Uint32>(length));
    if (!converted.chunk) {
        log::Error("Cannot load the clip " + clip->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    return chunks.emplace(clip->Serial(), std::move(converted)).first->second.chunk;
}

void MixerBackend::DropUnusedChunks() {
    // A clip nobody holds any more cannot be on a channel: channels hold their clip.
    std::erase_if(chunks, [this](auto& item) {
        if (!item.second.clip.expired()) return false;
        mix.FreeChunk(item.second.chunk);
        return true;
    });
}

VoiceId MixerBackend::Start(const ClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->Frames() == 0) return 0;
    for (int i = 0; i < channels.Count(); ++i) {
        if (mix.Playing(i)) continue;
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return 0;
        mix.Volume(i, MixVolume(volume));
        if (mix.PlayChannelTimed(i, chunk, loop ? -1 : 0, -1) < 0) {
            log::Warning("Cannot play the clip " + clip->Name() + ": " + SDL_GetError());
            return 0;
        }
        channels[i].clip = clip;
        return channels.Claim(i);
    }
    return 0;
}

bool MixerBackend::IsPlaying(VoiceId voice) const {
    const int index = channels.Resolve(voice);
    return index >= 0 && mix.Playing(index);
}

void MixerBackend::SetVolume(VoiceId voice, float volume) {
    if (IsPlaying(voice)) mix.Volume(channels.Resolve(voice), MixVolume(volume));
}

void MixerBackend::Stop(VoiceId voice) {
    if (IsPlaying(voice)) mix.HaltChannel(channels.Resolve(voice));
}

}  // namespace ps
