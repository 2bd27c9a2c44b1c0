/*
 * Fills the function table from functions linked into the program, so Load cannot fail, leaves its
 * error argument untouched and returns the same table on every call.
 */
#include "platform/audio/mixer_library.h"

namespace ps {

// The page links SDL2_mixer in.
const MixerLibrary* MixerLibrary::Load(std::string&) {
    static const MixerLibrary lib{
        .OpenAudio = &Mix_OpenAudio,
        .QuerySpec = &Mix_QuerySpec,
        .AllocateChannels = &Mix_AllocateChannels,
        .CloseAudio = &Mix_CloseAudio,
        .QuickLoadRaw = &Mix_QuickLoad_RAW,
        .FreeChunk = &Mix_FreeChunk,
        .PlayChannelTimed = &Mix_PlayChannelTimed,
        .HaltChannel = &Mix_HaltChannel,
        .Playing = &Mix_Playing,
        .Volume = &Mix_Volume,
    };
    return &lib;
}

}  // namespace ps
