#include "audio/music_manager.h"

#include "audio/audio_manager.h"
#include "platform/base/random.h"
#include "platform/log/log.h"

namespace ps {

void MusicManager::PlayLobbyMusic() {
    PlayKind(Kind::Lobby);
}

void MusicManager::PlayBattleMusic() {
    PlayKind(Kind::Battle);
}

void MusicManager::PlayCastleMusic() {
    PlayKind(Kind::Castle);
}

void MusicManager::PlayKind(Kind kind) {
    // These three arrays are indexed by Kind, so their order must follow the enum.
    bool* flags[] = {&isPlayingLobbyMusic, &isPlayingBattleMusic, &isPlayingCastleMusic};
    const std::vector<ps::ClipPtr>* lists[] = {&lobbyTracks, &battleTracks, &castleTracks};
    static constexpr const char* kNames[] = {"lobby", "battle", "castle"};
    const auto k = static_cast<size_t>(kind);
    if (*flags[k]) return;
    const auto& tracks = *lists[k];
    if (tracks.empty()) {
        ps::log::Error(std::string("The ") + kNames[k] + " music list has no tracks");
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    if (!audio) {
        ps::log::Warning(std::string("No AudioManager in the scene; the ") + kNames[k] +
                         " music does not play");
        return;
    }
    const auto pick = static_cast<size_t>(ps::Random::Shared().Range(0, static_cast<int>(tracks.size())));
    audio->PlayMusic(tracks[pick], kFadeSeconds);
    // Runs only after PlayMusic was called. The early returns leave the flags alone, so a later
    // request can try again.
    for (size_t i = 0; i < 3; ++i) *flags[i] = (i == k);
}

}  // namespace ps
