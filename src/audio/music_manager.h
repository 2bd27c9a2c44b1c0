#pragma once
// Picks the music for the lobby, a battle or the castle and hands it to AudioManager.
#include <vector>

#include "foundation/global_reference.h"
#include "platform/audio/audio_clip.h"

namespace ps {

class MusicManager : public GlobalReference<MusicManager> {
  public:
    /// Track lists (editor data); each must hold at least one track.
    std::vector<ps::ClipPtr> lobbyTracks;
    std::vector<ps::ClipPtr> battleTracks;
    std::vector<ps::ClipPtr> castleTracks;

    /// Unless lobby music already plays: a random lobby track with a two-second cross-fade; the
    /// lobby flag is set and the other two cleared. An empty list logs an error and changes nothing.
    void PlayLobbyMusic();
    /// The same for battle music (a level or a challenge starts).
    void PlayBattleMusic();
    /// The same for castle music (the castle map opens).
    void PlayCastleMusic();

    bool IsPlayingLobbyMusic() const { return isPlayingLobbyMusic; }
    bool IsPlayingBattleMusic() const { return isPlayingBattleMusic; }
    bool IsPlayingCastleMusic() const { return isPlayingCastleMusic; }

    static constexpr float kFadeSeconds = 2.0f;

  private:
    enum class Kind { Lobby, Battle, Castle };
    void PlayKind(Kind kind);

    bool isPlayingLobbyMusic = false;
    bool isPlayingBattleMusic = false;
    bool isPlayingCastleMusic = false;
};

}  // namespace ps
