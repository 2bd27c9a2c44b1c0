#pragma once
// The authored audio data: sound groups and music lists by clip name (assets/audio/*.json),
// resolved against the synthesised clips.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "audio/clip_bank.h"
#include "audio/sound_library.h"
#include "platform/json/json_record.h"

namespace ps {

struct SoundGroupRecord {
    std::string groupID;
    std::vector<std::string> group;  // clip names
    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"groupID", &SoundGroupRecord::groupID},
                          ps::json::Field{"group", &SoundGroupRecord::group}};
    }
};

struct SoundGroupsDocument {
    std::vector<SoundGroupRecord> soundGroups;
    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"soundGroups", &SoundGroupsDocument::soundGroups}};
    }
};

struct MusicListsDocument {
    std::vector<std::string> lobbyTracks;
    std::vector<std::string> battleTracks;
    std::vector<std::string> castleTracks;
    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"lobbyTracks", &MusicListsDocument::lobbyTracks},
                          ps::json::Field{"battleTracks", &MusicListsDocument::battleTracks},
                          ps::json::Field{"castleTracks", &MusicListsDocument::castleTracks}};
    }
};

struct AudioAssets {
    std::vector<SoundGroup> soundGroups;
    std::vector<ps::ClipPtr> lobbyTracks;
    std::vector<ps::ClipPtr> battleTracks;
    std::vector<ps::ClipPtr> castleTracks;
};

/// Groups with their clips from `bank`. A clip name the bank does not have is left out with an error line.
std::vector<SoundGroup> ResolveSoundGroups(const SoundGroupsDocument& document, const ClipBank& bank);
/// Reads "sound_groups.json" and "music.json" from `dir`. A file that is missing or unreadable
/// leaves its part empty, with an error line naming the file and the reason; never throws.
AudioAssets LoadAudioAssets(const std::filesystem::path& dir, const ClipBank& bank);

}  // namespace ps
