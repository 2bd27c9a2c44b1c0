#include "audio/audio_assets.h"

#include <fstream>
#include <sstream>

#include "platform/log/log.h"

namespace ps {

namespace {

// Fails only when the file cannot be opened; an empty file gives empty text and is left to the
// JSON reader.
bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

template <class Document>
bool ReadDocument(const std::filesystem::path& file, Document& document) {
    std::string text;
    if (!ReadText(file, text)) {
        ps::log::Error("Cannot read the audio data " + file.string());
        return false;
    }
    try {
        // Assigned only after the whole text has been read, so a failed read leaves `document` as
        // it was.
        document = ps::json::Read<Document>(text);
        return true;
    } catch (const ps::json::JsonReadError& e) {
        ps::log::Error("Bad audio data " + file.string() + (e.Path().empty() ? "" : " at " + e.Path()) +
                       ": " + e.Reason());
        return false;
    }
}

// Keeps order and repeats but skips unknown names, so three names with one unknown give two clips
// and later positions move up.
std::vector<ps::ClipPtr> Resolve(const std::vector<std::string>& names, const ClipBank& bank,
                                 const std::string& owner) {
    std::vector<ps::ClipPtr> clips;
    for (const std::string& name : names) {
        if (auto clip = bank.Find(name))
            clips.push_back(std::move(clip));
        else
            ps::log::Error("Unknown clip \"" + name + "\" in " + owner);
    }
    return clips;
}

}  // namespace

std::vector<SoundGroup> ResolveSoundGroups(const SoundGroupsDocument& document, const ClipBank& bank) {
    std::vector<SoundGroup> groups;
    for (const SoundGroupRecord& record : document.soundGroups) {
        // A group whose names are all unknown is still added, with no clips.
        groups.push_back(
            {record.groupID, Resolve(record.group, bank, "sound group \"" + record.groupID + "\"")});
    }
    return groups;
}

AudioAssets LoadAudioAssets(const std::filesystem::path& dir, const ClipBank& bank) {
    AudioAssets assets;
    SoundGroupsDocument groups;
    // The two files are independent: when one fails, only its part stays empty.
    if (ReadDocument(dir / "sound_groups.json", groups))
        assets.soundGroups = ResolveSoundGroups(groups, bank);
    MusicListsDocument music;
    if (ReadDocument(dir / "music.json", music)) {
        assets.lobbyTracks = Resolve(music.lobbyTracks, bank, "lobbyTracks");
        assets.battleTracks = Resolve(music.battleTracks, bank, "battleTracks");
        assets.castleTracks = Resolve(music.castleTracks, bank, "castleTracks");
    }
    return assets;
}

}  // namespace ps
