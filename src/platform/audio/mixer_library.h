#pragma once
// The SDL2_mixer functions the mixer backend calls. On the desktop the library is opened when the
// first audio device is: it and its decoders are two dozen shared libraries that a start without
// sound (headless, or no device) need not load. The browser build links it in.
#include <SDL_mixer.h>

#include <string>

namespace ps {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;

    /// The library's functions, loaded on the first call and kept for the run; none, with the
    /// reason in `error`, when the library or one of its functions cannot be found. Main thread.
    static const MixerLibrary* Load(std::string& error);
};

}  // namespace ps
