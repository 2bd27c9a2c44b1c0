#pragma once
// Plays a level of the booted game scene with its recorded solution through the real pointer path:
// press on the hero, drag it over the floor, release, and wait for the encounter, drop after drop.
// Used by the end-to-end replay test, the levels tool and the battle benchmarks.
#include <string>
#include <vector>

#include "model/level_solution_file.h"

namespace ps {
class HeadlessRunner;
}  // namespace ps
class GameScene;

enum class ReplayOutcome : int { Won = 0, Lost = 1, Stuck = 2 };

/// "won", "lost", "stuck".
const char* ReplayOutcomeName(ReplayOutcome outcome);

struct ReplayResult {
    ReplayOutcome outcome = ReplayOutcome::Stuck;
    std::string message;               ///< why it was lost or stuck, naming the drop; empty on a win
    size_t dropsPlayed = 0;            ///< drops released on a floor
    std::vector<std::string> powerMismatches;  ///< drops after which the hero's power was not the recorded one
    double secondsPlayed = 0;          ///< game time from the level's start to its end
};

/// Answers the session's dialogs as `solution` says (unlock with a rewarded ad, the start-weapon
/// pick), starts level `levelIndex` of `game` (booted on `runner`'s engine, not yet in a level) and
/// plays every drop; a drop whose floor is missing or whose hero never settles ends the play as stuck.
ReplayResult PlayRecordedSolution(ps::HeadlessRunner& runner, GameScene& game, int levelIndex,
                                  const RecordedSolution& solution);
