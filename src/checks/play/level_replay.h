#pragma once
// Plays a level of the booted game scene with its recorded solution through the real pointer path:
// press on the hero, drag it over the floor, release, and wait for the encounter, drop after drop.
// Used by the end-to-end replay test, the levels tool and the battle benchmarks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/level_solution_file.h"

namespace ps {

class HeadlessRunner;
class GameScene;
class FloorController;

enum class ReplayOutcome : int { Won = 0, Lost = 1, Stuck = 2 };

/// "won", "lost", "stuck".
const char* ReplayOutcomeName(ReplayOutcome outcome);

struct ReplayResult {
    ReplayOutcome outcome = ReplayOutcome::Stuck;
    std::string message;     ///< why it was lost or stuck, naming the drop; empty on a win
    size_t dropsPlayed = 0;  ///< drops released on a floor
    std::vector<std::string>
        powerMismatches;                 ///< drops after which the hero's power was not the recorded one
    double secondsPlayed = 0;            ///< game time from the level's start to its end
    std::vector<std::string> offScreen;  ///< drops whose hero or floor was out of view or under the HUD
};

/// One recorded play in steps, for callers that measure or inspect between drops. Answers the
/// session's dialogs as the solution says while it lives; make it after the scene has booted.
class RecordedPlay {
  public:
    RecordedPlay(ps::HeadlessRunner& runner, GameScene& game, const RecordedSolution& solution);
    ~RecordedPlay();
    RecordedPlay(const RecordedPlay&) = delete;
    RecordedPlay& operator=(const RecordedPlay&) = delete;

    /// Starts level `levelIndex`, settles its unlock and start-weapon dialogs; false when stuck.
    bool Start(int levelIndex);
    /// True while drops of the solution are left.
    bool DropsLeft() const;
    /// Waits for the hero, drags it onto the next drop's floor and releases it there (the encounter
    /// begins); false when stuck or when the level ended before the drop.
    bool ReleaseNextDrop();
    /// Waits until the encounter of the last release is over and notes a power that differs from
    /// the recorded one; false when stuck, lost, or won with drops left.
    bool FinishEncounter();
    /// Waits for the level's end after the last drop and gives the result of the whole play.
    ReplayResult Finish();
    /// The result so far (the outcome is Stuck until the level is won or lost).
    const ReplayResult& Result() const { return result; }

  private:
    bool Fail(ReplayOutcome outcome, std::string message);

    class Screens;
    ps::HeadlessRunner& runner;
    GameScene& game;
    const RecordedSolution& solution;
    std::unique_ptr<Screens> screens;
    ReplayResult result;
    size_t next = 0;
    bool failed = false;
    float startTime = 0;
};

/// Waits until the hero of the loaded level can be dragged, then drags it onto the floor `drop` names
/// and lets go (the encounter begins). False with `error` naming the drop when that cannot be done.
/// `beforeDrag`, when given, sees the floor once the hero and the camera have settled.
bool DragHeroOnto(ps::HeadlessRunner& runner, const LevelDrop& drop, std::string& error,
                  const std::function<void(FloorController&)>& beforeDrag = nullptr);
/// Waits until the encounter after a drop has played out (or the level ended); false on a time-out.
bool WaitForEncounter(ps::HeadlessRunner& runner);

/// Answers the session's dialogs as `solution` says (unlock with a rewarded ad, the start-weapon
/// pick), starts level `levelIndex` of `game` (booted on `runner`'s engine, not yet in a level) and
/// plays every drop; a drop whose floor is missing or whose hero never settles ends the play as stuck.
ReplayResult PlayRecordedSolution(ps::HeadlessRunner& runner, GameScene& game, int levelIndex,
                                  const RecordedSolution& solution);

/// The recorded solution of catalog level `levelIndex` among the built-in assets; none when it has
/// no file or the file does not read.
std::optional<RecordedSolution> BuiltInSolution(int levelIndex);

}  // namespace ps
