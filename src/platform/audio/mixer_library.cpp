/*
 * Opens SDL2_mixer at run time and fills a table of function pointers, which is how callers reach
 * the library. Load runs Open once and keeps its outcome; Open tries the library names in turn,
 * then binds each function through Bind.
 */
#include "platform/audio/mixer_library.h"

#include <SDL.h>

#include <optional>

namespace ps {

namespace {

// The run-time name of the library (its soname); the development link name as a fallback.
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

// F is deduced from the table field, so the cast yields the signature that SDL_mixer.h declares.
template <typename F>
bool Bind(void* handle, const char* name, F& to, std::string& error) {
    to = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    if (!to) error = std::string("SDL2_mixer has no ") + name;
    return to != nullptr;
}

std::optional<MixerLibrary> Open(std::string& error) {
    void* handle = nullptr;
    for (const char* name : kNames)
        if ((handle = SDL_LoadObject(name))) break;
    if (!handle) {
        error = std::string("Cannot load SDL2_mixer: ") + SDL_GetError();
        return std::nullopt;
    }
    MixerLibrary lib;
    // The && chain stops at the first missing function, so `error` names that one.
    const bool bound = Bind(handle, "Mix_OpenAudio", lib.OpenAudio, error) &&
                       Bind(handle, "Mix_QuerySpec", lib.QuerySpec, error) &&
                       Bind(handle, "Mix_AllocateChannels", lib.AllocateChannels, error) &&
                       Bind(handle, "Mix_CloseAudio", lib.CloseAudio, error) &&
                       Bind(handle, "Mix_QuickLoad_RAW", lib.QuickLoadRaw, error) &&
                       Bind(handle, "Mix_FreeChunk", lib.FreeChunk, error) &&
                       Bind(handle, "Mix_PlayChannelTimed", lib.PlayChannelTimed, error) &&
                       Bind(handle, "Mix_HaltChannel", lib.HaltChannel, error) &&
                       Bind(handle, "Mix_Playing", lib.Playing, error) &&
                       Bind(handle, "Mix_Volume", lib.Volume, error);
    if (!bound) {
        SDL_UnloadObject(handle);
        return std::nullopt;
    }
    return lib;  // the handle stays open for the run
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    // Must be declared before `lib`, whose initialiser writes to it. A failed load is not retried:
    // later calls report the same text.
    static std::string failure;
    static const std::optional<MixerLibrary> lib = Open(failure);
    if (!lib) error = failure;
    return lib ? &*lib : nullptr;
}

}  // namespace ps
