#pragma once
// Plays a level with the game's rules at the level of the player's decisions (which floor the hero
// is dropped on), without the engine, and searches every drop order for the wins.
//
// The rules as played here (the battle code is the final judge; each reading is noted):
// - Start: the hero stands on floor 0 of tower 0 with StartPoint. When HasStartWeapon, the pick 0 or
//   1 applies StartWeapon1Point / StartWeapon2Point with GamePoint.Calculate; no pick takes nothing.
// - Towers: the current tower is 1 (0 in a one-tower level, which is the hero's tower too), the
//   hero's own tower the one before it. When the current tower is Cleared after an encounter both
//   move on by one; past the last tower the boss fight follows at once.
// - Offered floors: of the own tower every standing floor (on a big current tower only those with
//   nothing alive); of the current tower every standing top-level floor with something left to
//   meet, and on a big tower only up to the first unfinished floor, plus that floor's child floors.
//   A closed gate is never offered (its collider is off). Floors the own tower gained from a
//   collapse are offered like its other floors. Returnable and RequiredFloorIndex do not change
//   what is offered (the drag input does not read them).
// - A drop first leaves the previous floor of the current tower: when it is finished,
//   DestroyAfterClear, of another tower than the own one and not the last standing floor, it
//   collapses (at once here; the game marks it when its slide ends) and the own tower gains a
//   floor carrying its weaponBonus. Then the hero meets the last live object of the target floor.
//   A drop that changes nothing is not a move; nor is one that meets nothing and only collapses a
//   floor without weapon bonus (the next drop would collapse it the same way). PlayLevel still
//   accepts such drops.
// - An encounter sets the power to GetInteractResult. At or below 0 the level is lost; then the win
//   test Level.Cleared; then the tower test. A key opens every gate on its tower's top-level floors.
//   A weapon or supplement that leaves 0 or less, or a not-a-number power, stalls the game (no
//   step of the game ends such an encounter) and counts as stuck.
// - Chaining after an encounter (hero alive, met object not an Ally): the last live object of the
//   same floor is met next when it is an Ally or a Treasure, or an Enemy that is the last enemy
//   alive in its tower and weaker than the hero (power > its Point).
// - Bonus levels: meeting an Ally or a Treasure also frees the run of objects of the same type at
//   lower indices of the floor; nothing is chained after such a run.
// - Boss: met once all towers are passed; a win needs Level.Cleared after it. A level whose towers
//   are all passed without a boss, or with a boss that leaves the level not Cleared, is stuck.
// - A collapsing child floor is taken as that child floor falling (the game's collapse slides
//   top-level floors only, so the catalog keeps child floors and their parents standing).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/level.h"

namespace ps {

/// One drop of the hero. `floor` names a top-level floor of `tower` (with `child`, one of its child
/// floors); without `floor`, `added` names the n-th floor that `tower` gained from collapses.
struct LevelDrop {
    int32_t tower = 0;
    std::optional<int32_t> floor;
    std::optional<int32_t> child;
    std::optional<int32_t> added;

    friend bool operator==(const LevelDrop&, const LevelDrop&) = default;
};

/// "tower 1 floor 2", "tower 1 floor 2 child 0", "tower 0 added 1".
std::string DescribeDrop(const LevelDrop& drop);

enum class PlayOutcome : int32_t {
    Playing = 0,  ///< the level goes on; the hero waits for the next drop
    Won = 1,
    Lost = 2,
    Stuck = 3,  ///< the game cannot go on: no move, or a flow the game does not finish
};

/// "playing", "won", "lost", "stuck".
const char* OutcomeName(PlayOutcome outcome);

struct SolveOptions {
    /// Start-weapon picks tried; the one with the shortest win is kept, the earlier one on a tie
    /// (so no pick unless a weapon shortens the win). A level without a start weapon tries no pick.
    std::vector<std::optional<int32_t>> startWeaponPicks{std::nullopt, 0, 1};
    /// States explored at most per pick before the search gives up (the answer is then unsolved).
    size_t maxStates = 2'000'000;
};

struct LevelSolution {
    bool solvable = false;
    std::optional<int32_t> startWeapon;  ///< the pick the drops start with
    bool winsWithoutPick = false;        ///< the level can be won without taking a start weapon
    bool unlock = false;                 ///< the level has an unlock price to settle first
    std::vector<LevelDrop> drops;        ///< a shortest winning order
    std::vector<float> powerAfter;       ///< the hero's power after each drop (and its chain)
    /// Complete drop orders without a start weapon (the puzzle itself; after the first pick tried
    /// when no pick is not tried): those that win, and all of them, won, lost or stuck (both saturate).
    uint64_t winningOrders = 0;
    uint64_t totalOrders = 0;
    size_t states = 0;       ///< distinct states explored, over every pick
    size_t stuckStates = 0;  ///< states, after any pick, in which the game cannot go on
    bool gaveUp = false;     ///< maxStates was reached
    std::string error;       ///< a level the rules cannot play (bad shape); empty when fine
};

/// Searches every drop order of `level` (depth first, memo on power and the state of the objects
/// and floors). `level` is copied; the original is not touched.
LevelSolution SolveLevel(const Level& level, const SolveOptions& options = {});

/// Up to `limit` winning drop orders after the start-weapon pick, in search order (for designers
/// looking at how many ways a level has).
std::vector<std::vector<LevelDrop>> WinningOrders(const Level& level, std::optional<int32_t> startWeapon,
                                                  size_t limit);

/// An object the hero met, as the record had it.
struct MetObject {
    InteractObjType type = InteractObjType::Enemy;
    GamePoint point;
};

struct PlayResult {
    PlayOutcome outcome = PlayOutcome::Playing;
    float power = 0;
    size_t dropsPlayed = 0;         ///< drops taken before the end or the first refused drop
    std::vector<float> powerAfter;  ///< power after each drop played
    /// The least share of power the hero kept to spare in a fight of the drops played: over an
    /// absorbed enemy (power - enemy) / power, over a trap or a fought enemy after / before. 1
    /// when nothing was fought.
    float tightestMargin = 1;
    std::vector<MetObject> met;  ///< every object met on the way (the boss too), drop by drop
    std::string error;           ///< why a drop was refused or the level cannot be played
};

/// Plays `drops` in order after the start-weapon pick and reports where the level stands. A drop
/// onto a floor that is not offered, or after the level has ended, is refused with an error naming it.
PlayResult PlayLevel(const Level& level, std::optional<int32_t> startWeapon,
                     const std::vector<LevelDrop>& drops);

}  // namespace ps
