#pragma once
// What the screens read of the level being played: the loaded level, the level number on show and
// the reward-choice event of a won level. The session flow connects itself here; until it does, no
// level is loaded, the level number is the player's own and no reward choice is pending.
#include <cstdint>
#include <functional>

#include "platform/base/event.h"

struct Level;

class GameSessionLink {
public:
    struct Source {
        /// The level being played, or nullptr.
        std::function<const Level*()> loadedLevel = {};
        /// The level number shown to the player (a challenge play: the challenge index).
        std::function<int32_t()> currentLevel = {};
        /// The event raised once the player has chosen the reward of a won level; nullptr outside that
        /// time. A new win gives a new event.
        std::function<ps::Event<>*()> onGameRewardSelected = {};
    };

    /// Reads the session through `source`; an empty function falls back to the unconnected answer.
    static void Connect(Source source);
    /// The loaded level, or nullptr.
    static const Level* LoadedLevel();
    /// The connected level number, else the player's level (0 when there is no data service).
    static int32_t CurrentLevel();
    /// The pending reward-choice event, or nullptr.
    static ps::Event<>* OnGameRewardSelected();
};
