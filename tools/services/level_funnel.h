#pragma once
// Where players get stuck: per level of the main mode, from the collected analytics events
// ("fb_mission_start", "fb_mission_end", "fb_mission_skip"; challenge plays are left out).
#include <string>
#include <unordered_map>
#include <vector>

#include "event_store.h"

namespace ps::services {

struct LevelFunnel {
    int level = 0;  // as the player sees it: the first level is 1
    int started = 0;
    int won = 0;
    int lost = 0;                    // players who lost it at least once
    int skipped = 0;                 // players who skipped it
    int attempts = 0;                // every play that ended (won or lost)
    int losses = 0;                  // every play that was lost
    double medianAttemptsToWin = 0;  // plays up to the first win, over the players who won; 0 when none did
    int neverCameBack = 0;           // players whose last level was this one

    double ShareNeverCameBack() const { return started ? static_cast<double>(neverCameBack) / started : 0; }
    double LossRate() const { return attempts ? static_cast<double>(losses) / attempts : 0; }
};

/// The names of the events the funnel reads.
const std::vector<std::string>& FunnelEventNames();

/// One event into the funnel being built. Events must come oldest first.
class FunnelBuilder {
  public:
    void Add(const StoredEvent& event);
    /// The levels any player reached, in order.
    std::vector<LevelFunnel> Levels() const;
    int Players() const { return static_cast<int>(players.size()); }

  private:
    struct PlayerLevel {
        bool started = false, won = false, lost = false, skipped = false;
        int attempts = 0;
        int attemptsToWin = 0;
    };
    struct Player {
        std::vector<PlayerLevel> levels;  // by level index
        int lastLevel = -1;
    };
    PlayerLevel& At(const std::string& install, int index);

    std::unordered_map<std::string, Player> players;  // by install id
    std::vector<int> attemptsByLevel, lossesByLevel;
};

/// The funnel of every level in `store`; empty with `error` when the events cannot be read.
std::vector<LevelFunnel> ReadLevelFunnel(EventStore& store, std::string& error, int* players = nullptr);

}  // namespace ps::services
