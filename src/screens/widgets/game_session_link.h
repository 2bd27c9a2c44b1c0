#pragma once
// What the screens read of the level being played: the loaded level, the level number on show and
// the reward-choice event of a won level. By default these are GameManager's; a test (or a tool
// without a session) connects its own source.
#include <cstdint>
#include <functional>

#include "platform/base/event.h"

namespace ps {

struct Level;

class GameSessionLink {
  public:
    struct Source {
        /// The level being played, or nullptr.
        std::function<const Level*()> loadedLevel = {};
        /// The level number shown to the player (a challenge play: the challenge index).
        std::function<int32_t()> currentLevel = {};
        /// The level number of the current or last play (a challenge play: the challenge index).
        std::function<int32_t()> playedLevel = {};
        /// The event raised once the player has chosen the reward of a won level; nullptr outside that
        /// time. A new win gives a new event.
        std::function<ps::Event<>*()> onGameRewardSelected = {};
    };

    /// Reads the session through `source`; an empty function reads GameManager's answer.
    static void Connect(Source source);
    /// The loaded level, or nullptr (GameManager::LoadedLevel).
    static const Level* LoadedLevel();
    /// The level number on show (GameManager::CurrentLevel; the player's level without a session).
    static int32_t CurrentLevel();
    /// The level number of the current or last play (GameManager::PlayedLevel; the player's level
    /// without a session).
    static int32_t PlayedLevel();
    /// The pending reward-choice event, or nullptr (GameManager::OnGameRewardSelected).
    static ps::Event<>* OnGameRewardSelected();
};

}  // namespace ps
