#include "model/level_rules_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace ps {

namespace {

// Object ids index the two 64-bit words of State::met, so id 128 would run past the array. A
// higher limit needs a wider met here, in StateKey and in the hash.
constexpr size_t kMaxObjs = 128;
// Each floor, child floors included, owns one bit of State::fallen, and its id must also fit the
// int8_t entries of fallOrder.
constexpr size_t kMaxFloors = 64;
// Stands for "no win known". Adding 1 to it would overflow, so it is tested before a path length
// is extended.
constexpr int kNoPath = std::numeric_limits<int>::max();

struct State {
    float power = 0;
    std::array<uint64_t, 2> met{};  // objects whose encounter has ended
    uint64_t fallen = 0;            // floors that collapsed
    int32_t current = 1;            // the level controller's current tower index
    int32_t prev = -1;              // the current tower's last landing floor, -1 for none
    PlayOutcome outcome = PlayOutcome::Playing;
    uint8_t fallCount = 0;
    std::array<uint8_t, kMaxFloors>
        fallOrder{};  // floors in the order they collapsed (not part of the memo key)

    // Object 70, for example, is bit 6 of met[1], since 70 / 64 is 1 and 70 % 64 is 6.
    bool Met(int id) const { return (met[id / 64] >> (id % 64)) & 1u; }
    void Meet(int id) { met[id / 64] |= uint64_t{1} << (id % 64); }
    bool Fallen(int floor) const { return (fallen >> floor) & 1u; }
};

// Holds what makes two positions the same for the search. A field added to State that changes
// later play must be added here and to the hash too, or different positions would share one
// result.
struct StateKey {
    uint32_t power;
    std::array<uint64_t, 2> met;
    uint64_t fallen;
    int32_t current;
    int32_t prev;
    PlayOutcome outcome;

    explicit StateKey(const State& s)
        : met(s.met), fallen(s.fallen), current(s.current), prev(s.prev), outcome(s.outcome) {
        // Power is compared by its bits. A NaN compared as a float would not equal itself, and its
        // state could never be found again in the map.
        std::memcpy(&power, &s.power, sizeof power);
    }
    friend bool operator==(const StateKey&, const StateKey&) = default;
};

struct StateKeyHash {
    size_t operator()(const StateKey& k) const noexcept {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull + (h >> 29); };
        mix(k.power);
        mix(k.met[0]);
        mix(k.met[1]);
        mix(k.fallen);
        // Both tower fields share one word. The cast to uint32_t keeps a prev of -1 from spreading
        // its sign over the upper half: current 1 and prev -1 give 0x00000001FFFFFFFF.
        mix(static_cast<uint64_t>(k.current) << 32 | static_cast<uint32_t>(k.prev));
        mix(static_cast<uint64_t>(k.outcome));
        return static_cast<size_t>(h);
    }
};

/// Where a drop lands: a floor of the records, or a floor a tower gained from a collapse.
struct Target {
    // Exactly one of the two ids is set in the targets that Offered builds, and floor >= 0 is the
    // test for which.
    int floor = -1;      // floor id, or -1
    int addedFrom = -1;  // for a gained floor: the floor whose collapse made it
};

struct FloorInfo {
    Floor* rec = nullptr;
    int tower = 0;
    // A child floor stores its parent's index here, so a drop on it can name both parent and
    // child.
    int top = 0;              // index in the tower's Floors
    int child = -1;           // index in the parent's floorChilds, -1 for a top-level floor
    std::vector<int> objs;    // object ids in Objs order
    std::vector<int> bonus;   // object ids of weaponBonus
    std::vector<int> childs;  // floor ids of its child floors
};

struct ObjInfo {
    InteractObj* rec = nullptr;
    // This is -1 for weapon bonuses and the boss, which keeps them out of the enemy count and the
    // key search and stops an encounter from chaining further.
    int floor = -1;    // floor id holding it
    int bonusOf = -1;  // for a weapon bonus object: the floor whose collapse places it
};

/// The level's records answer the model's questions through these; they read the state on view.
class RulesObjController final : public InteractObjControllerLink {
  public:
    // Takes the address of the game's view pointer, not of a state, so one assignment to view
    // switches every controller to another state.
    RulesObjController(const State* const* stateView, int objId) : view(stateView), id(objId) {}
    bool Interacted() const override { return (*view)->Met(id); }

  private:
    const State* const* view;
    int id;
};
class RulesFloorController final : public FloorControllerLink {};
class RulesTowerController final : public TowerControllerLink {};
class RulesLevelController final : public LevelControllerLink {};

class RulesGame {
  public:
    /// With a margin to keep, every fight lowers it to the share of power the hero had to spare.
    mutable float* tightestMargin = nullptr;

    // On a failure error is set. Floor ids follow the towers in order, each top-level floor
    // directly before its children; object ids run over the floors first, then the weapon bonuses,
    // then the boss.
    explicit RulesGame(const Level& source) : levels{source} {
        try {
            LinkLevels(levels);
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        Level& level = levels.front();
        level.GO = &levelController;
        if (level.Towers.empty()) {
            error = "the level has no towers";
            return;
        }
        if (level.Towers.front().Floors.empty()) {
            error = "the hero's tower has no floor to stand on";
            return;
        }
        // Sized once before addresses are taken, because the records keep pointers to these
        // elements and a later resize could leave them dangling.
        towerControllers.resize(level.Towers.size());
        for (size_t t = 0; t < level.Towers.size(); ++t) {
            Tower& tower = level.Towers[t];
            tower.GO = &towerControllers[t];
            for (size_t k = 0; k < tower.Floors.size(); ++k) {
                const int id = AddFloor(tower.Floors[k], static_cast<int>(t), static_cast<int>(k), -1);
                for (size_t l = 0; l < tower.Floors[k].floorChilds.size(); ++l) {
                    const int child = AddFloor(tower.Floors[k].floorChilds[l], static_cast<int>(t),
                                               static_cast<int>(k), static_cast<int>(l));
                    // AddFloor returns -1 once the floor limit is reached, and neither a parent
                    // nor a child with that id may be used as an index.
                    if (child >= 0 && id >= 0) floors[id].childs.push_back(child);
                }
            }
        }
        if (!error.empty()) return;
        for (size_t f = 0; f < floors.size(); ++f)
            for (auto& obj : floors[f].rec->weaponBonus) {
                // GateClosed looks for keys by the tower of the floor that holds them, and a bonus
                // object has no such floor.
                if (obj.Type == InteractObjType::Key) {
                    error = "a weapon bonus holds a key, which has no tower to open gates in";
                    return;
                }
                floors[f].bonus.push_back(AddObj(obj, -1, static_cast<int>(f)));
            }
        if (level.boss.hasBoss) bossId = AddObj(level.boss.bossObj, -1, -1);
        if (objs.size() > kMaxObjs)
            error = "the level has more than " + std::to_string(kMaxObjs) + " objects";
        floorControllers.resize(floors.size());
        for (size_t f = 0; f < floors.size(); ++f) floors[f].rec->GO = &floorControllers[f];
        // The reserve is needed because the loop hands out element addresses while the vector
        // grows; a reallocation midway would invalidate the pointers already stored in GO.
        objControllers.reserve(objs.size());
        for (size_t i = 0; i < objs.size(); ++i) {
            objControllers.emplace_back(&view, static_cast<int>(i));
            objs[i].rec->GO = &objControllers[i];
        }
    }

    // The records point to this object's controllers and these point back to its view, so a copy
    // would still be tied to the original.
    RulesGame(const RulesGame&) = delete;
    RulesGame& operator=(const RulesGame&) = delete;

    std::string error;

    const Level& GetLevel() const { return levels.front(); }

    // Pick 0 or 1 applies that weapon to the starting power; no pick, or a level without start
    // weapons, leaves it as it is.
    State Start(std::optional<int32_t> pick) const {
        State s;
        const Level& level = GetLevel();
        s.power = level.StartPoint;
        if (level.HasStartWeapon && pick) {
            if (*pick == 0) s.power = level.StartWeapon1Point.Calculate(s.power);
            if (*pick == 1) s.power = level.StartWeapon2Point.Calculate(s.power);
        }
        // NaN is tested first because NaN <= 0 is false, so the next test would let the level go
        // on as playing.
        if (std::isnan(s.power))
            s.outcome = PlayOutcome::Stuck;
        else if (s.power <= 0)
            s.outcome = PlayOutcome::Lost;
        return s;
    }

    /// Every floor the drag offers, in the drag input's order, without duplicates.
    std::vector<Target> Offered(const State& s) const {
        // The hero's own tower comes first, with its gained floors after its recorded ones, and
        // the tower ahead follows. A level that has ended or has no current tower offers nothing.
        std::vector<Target> out;
        if (s.outcome != PlayOutcome::Playing) return out;
        const int cur = CurrentTower(s);
        if (cur < 0) return out;
        const int base = s.current - 1;
        const bool big = IsBigTower(cur);
        // Duplicates arise in a one-tower level, where the home tower and the current tower are
        // both tower 0 and the two passes meet the same floors.
        auto add = [&out](Target t) {
            for (const Target& o : out)
                if (o.floor == t.floor && o.addedFrom == t.addedFrom) return;
            out.push_back(t);
        };
        if (base >= 0 && base < TowerCount()) {
            for (size_t f = 0; f < floors.size(); ++f) {
                if (floors[f].tower != base || Standing(s, static_cast<int>(f)) == false) continue;
                if (GateClosed(s, static_cast<int>(f))) continue;
                // While the tower ahead is a big one, home floors are offered only when nothing is
                // left alive on them.
                if (big && AliveOn(s, floors[f].objs) > 0) continue;
                add({static_cast<int>(f), -1});
            }
            for (int i = 0; i < s.fallCount; ++i) {
                const int from = s.fallOrder[i];
                // A floor that collapsed in tower base + 1 becomes a gained floor of tower base,
                // so collapses from earlier towers are passed over.
                if (floors[from].tower != base + 1) continue;
                if (big && AliveOn(s, floors[from].bonus) > 0) continue;
                add({-1, from});
            }
        }
        for (size_t f = 0; f < floors.size(); ++f) {
            const FloorInfo& info = floors[f];
            if (info.tower != cur || info.child >= 0 || s.Fallen(static_cast<int>(f))) continue;
            if (AliveOn(s, info.objs) > 0 && !GateClosed(s, static_cast<int>(f)))
                add({static_cast<int>(f), -1});
            // A big tower opens one top-level floor at a time. If floor 0 is cleared and floors 1
            // and 2 are not, only floor 1 and its children are offered, and the break hides floor
            // 2 even when floor 1 is behind a closed gate.
            if (!big || AliveWithChilds(s, static_cast<int>(f)) <= 0) continue;
            for (int child : info.childs)
                if (AliveOn(s, floors[child].objs) > 0 && !GateClosed(s, child)) add({child, -1});
            break;
        }
        return out;
    }

    /// The state after dropping the hero on `t` and playing out every encounter that follows.
    State Drop(State s, const Target& t) const {
        // The controllers must read this working copy, since the Cleared checks further down have
        // to see the objects met during the drop. The pointer is good only until Drop returns.
        view = &s;
        // Comes before prev is overwritten, as the floor being left is the one that may collapse.
        Leave(s, t);
        const std::vector<int>& list = t.floor >= 0 ? floors[t.floor].objs : floors[t.addedFrom].bonus;
        const int obj = LastAlive(s, list);
        const int cur = CurrentTower(s);
        // Landing on an empty floor starts no encounter, but the move has still given the floor
        // left behind its chance to collapse.
        if (obj < 0) {
            s.prev = -1;
            return s;
        }
        // Only a landing in the tower ahead is remembered for a later collapse. The last test
        // matters for a one-tower level, where the current tower is also the home tower.
        const bool enemyTower = t.floor >= 0 && floors[t.floor].tower == cur && cur != s.current - 1;
        // Set before the encounter, because clearing the tower in it resets prev to -1.
        s.prev = enemyTower ? t.floor : -1;
        Encounter(s, obj);
        return s;
    }

    LevelDrop ToDrop(const State& s, const Target& t) const {
        LevelDrop d;
        if (t.floor >= 0) {
            d.tower = floors[t.floor].tower;
            d.floor = floors[t.floor].top;
            if (floors[t.floor].child >= 0) d.child = floors[t.floor].child;
            return d;
        }
        // A gained floor belongs to the tower before the collapsed one and is numbered among that
        // tower's collapses only. If floors 7 and then 5 fell in tower 2, the one from floor 5 is
        // tower 1, added 1.
        const int tower = floors[t.addedFrom].tower;
        d.tower = tower - 1;
        int n = 0;
        for (int i = 0; i < s.fallCount && s.fallOrder[i] != t.addedFrom; ++i)
            if (floors[s.fallOrder[i]].tower == tower) ++n;
        d.added = n;
        return d;
    }

    /// True when `after` has a collapse that `before` lacks and that floor carries a weapon bonus.
    bool CollapseLeavesWeapons(const State& before, const State& after) const {
        // Collapses are only ever appended to fallOrder, so the new ones are the entries from
        // before.fallCount on.
        for (int i = before.fallCount; i < after.fallCount; ++i)
            if (!floors[after.fallOrder[i]].bonus.empty()) return true;
        return false;
    }

    /// Appends the objects met in `after` that were not met in `before`, in record order.
    void NewlyMet(const State& before, const State& after, std::vector<MetObject>& out) const {
        for (size_t o = 0; o < objs.size(); ++o)
            if (!before.Met(static_cast<int>(o)) && after.Met(static_cast<int>(o)))
                out.push_back({objs[o].rec->Type, objs[o].rec->GamePoint});
    }

    /// The offered target a recorded drop names, or none.
    std::optional<Target> FromDrop(const State& s, const LevelDrop& d) const {
        // Matching against the offered targets means that a drop naming a real but closed or
        // finished floor finds nothing, just like one naming no floor.
        for (const Target& t : Offered(s))
            if (ToDrop(s, t) == d) return t;
        return std::nullopt;
    }

  private:
    int AddFloor(Floor& rec, int tower, int top, int child) {
        if (floors.size() >= kMaxFloors) {
            error = "the level has more than " + std::to_string(kMaxFloors) + " floors";
            return -1;
        }
        FloorInfo info;
        info.rec = &rec;
        info.tower = tower;
        info.top = top;
        info.child = child;
        const int id = static_cast<int>(floors.size());
        floors.push_back(std::move(info));
        for (auto& obj : rec.Objs) {
            const int o = AddObj(obj, id, -1);
            // The new floor is reached by its id because info has been moved from.
            floors[id].objs.push_back(o);
        }
        return id;
    }

    int AddObj(InteractObj& rec, int floor, int bonusOf) {
        objs.push_back({&rec, floor, bonusOf});
        return static_cast<int>(objs.size()) - 1;
    }

    int TowerCount() const { return static_cast<int>(GetLevel().Towers.size()); }

    /// The current tower's index; -1 when all towers are passed, -2 when the index is broken (a
    /// one-tower level whose only tower was cleared).
    int CurrentTower(const State& s) const {
        // With three towers, current 3 gives -1. With one tower, current starts at 1 and gives
        // tower 0; once that tower is cleared, current 2 gives -2.
        if (s.current < TowerCount()) return s.current;
        if (TowerCount() == 1) return s.current - 1 < TowerCount() ? s.current - 1 : -2;
        return -1;
    }

    // One floor with children is enough to put the whole tower under the big-tower rules.
    bool IsBigTower(int tower) const {
        for (const Floor& f : GetLevel().Towers[tower].Floors)
            if (!f.floorChilds.empty()) return true;
        return false;
    }

    bool Standing(const State& s, int floor) const { return !s.Fallen(floor); }

    // A key is not used up: once met, it opens each top-level gate of its own tower, whichever
    // floor it lay on.
    bool GateClosed(const State& s, int floor) const {
        const FloorInfo& info = floors[floor];
        if (!info.rec->hasGate) return false;
        if (info.child >= 0) return true;  // keys open top-level gates only
        for (size_t o = 0; o < objs.size(); ++o)
            if (objs[o].rec->Type == InteractObjType::Key && objs[o].floor >= 0 &&
                floors[objs[o].floor].tower == info.tower && s.Met(static_cast<int>(o)))
                return false;
        return true;
    }

    static int AliveOn(const State& s, const std::vector<int>& list) {
        int n = 0;
        for (int o : list) n += s.Met(o) ? 0 : 1;
        return n;
    }

    int AliveWithChilds(const State& s, int floor) const {
        int n = AliveOn(s, floors[floor].objs);
        for (int child : floors[floor].childs) n += AliveOn(s, floors[child].objs);
        return n;
    }

    // Objects are met from the end of the list towards the front, so the last living one is next.
    // Returns -1 when none is left.
    static int LastAlive(const State& s, const std::vector<int>& list) {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (!s.Met(*it)) return *it;
        return -1;
    }

    int EnemiesAlive(const State& s, int tower) const {
        int n = 0;
        for (size_t o = 0; o < objs.size(); ++o)
            if (objs[o].floor >= 0 && floors[objs[o].floor].tower == tower &&
                objs[o].rec->Type == InteractObjType::Enemy && !s.Met(static_cast<int>(o)))
                ++n;
        return n;
    }

    // A standing floor counts with its children, so one floor with two children adds 3.
    int StandingCount(const State& s, int tower) const {
        int n = 0;
        for (size_t f = 0; f < floors.size(); ++f)
            if (floors[f].tower == tower && floors[f].child < 0 && !s.Fallen(static_cast<int>(f)))
                n += 1 + static_cast<int>(floors[f].childs.size());
        return n;
    }

    void Leave(State& s, const Target& t) const {
        const int prev = s.prev;
        if (prev < 0 || prev == t.floor || s.Fallen(prev)) return;
        const FloorInfo& info = floors[prev];
        if (AliveOn(s, info.objs) > 0 || !info.rec->DestroyAfterClear) return;
        if (info.tower == s.current - 1) return;
        const int cur = CurrentTower(s);
        if (cur < 0 || StandingCount(s, cur) <= 1) return;
        s.fallen |= uint64_t{1} << prev;
        s.fallOrder[s.fallCount++] = static_cast<uint8_t>(prev);
    }

    // Power 10 against an enemy of 7 gives (10 - 7) / 10 = 0.3; a trap that takes 10 down to 6
    // gives 0.6. The negated test at the top also turns away a NaN, and objects other than
    // enemies, bosses and traps leave the margin alone.
    void NoteMargin(const InteractObj& rec, float before, float after) const {
        if (!tightestMargin || !(before > 0)) return;
        float margin = 1;
        switch (rec.Type) {
            case InteractObjType::Enemy:
            case InteractObjType::Boss:
                // Absorbed: what was left over the enemy's power; fought: what survived of the power.
                margin =
                    before > rec.GamePoint.Point ? (before - rec.GamePoint.Point) / before : after / before;
                break;
            case InteractObjType::Trap:
                margin = after / before;
                break;
            default:
                return;
        }
        if (margin < *tightestMargin) *tightestMargin = margin;
    }

    // Plays one object and then those on the same floor that follow without a new drop. It stops
    // when the level ends, the floor is empty or the next object needs a drop of its own.
    void Encounter(State& s, int id) const {
        const Level& level = GetLevel();
        for (;;) {
            const ObjInfo& obj = objs[id];
            const InteractObjType type = obj.rec->Type;
            const float result = obj.rec->GetInteractResult(s.power);
            // Needs the power from before the encounter, so it precedes the assignment to s.power.
            NoteMargin(*obj.rec, s.power, result);
            bool chains = type != InteractObjType::Ally && obj.floor >= 0;
            if (level.IsBonus() && obj.floor >= 0 &&
                (type == InteractObjType::Ally || type == InteractObjType::Treasure)) {
                const std::vector<int>& list = floors[obj.floor].objs;
                // In a bonus level a run of equal objects goes at once. With enemy, ally, ally and
                // Index 2, entries 2 and 1 are met and the enemy at 0 stops the run; power changes
                // by the single result computed above.
                for (int i = obj.rec->Index; i >= 0 && objs[list[i]].rec->Type == type; --i) s.Meet(list[i]);
                chains = false;
            } else {
                s.Meet(id);
            }
            s.power = result;
            if (std::isnan(result)) {
                s.outcome = PlayOutcome::Stuck;
                return;
            }
            if (result <= 0) {
                const bool fights = type == InteractObjType::Enemy || type == InteractObjType::Boss ||
                                    type == InteractObjType::Trap;
                // Running out of power in a fight is a loss; reaching zero or less through another
                // object leaves the level stuck.
                s.outcome = fights ? PlayOutcome::Lost : PlayOutcome::Stuck;
                return;
            }
            if (!AfterEncounter(s)) return;
            if (!chains) return;
            const std::vector<int>& list = floors[obj.floor].objs;
            const int next = LastAlive(s, list);
            if (next < 0) return;
            const InteractObjType nextType = objs[next].rec->Type;
            // Allies and treasures are met unasked. An enemy is met unasked only as the last one
            // alive in its tower and when power is strictly greater: 21 against 20 goes on, 20
            // against 20 waits for a drop.
            const bool meets =
                nextType == InteractObjType::Ally || nextType == InteractObjType::Treasure ||
                (nextType == InteractObjType::Enemy && EnemiesAlive(s, floors[obj.floor].tower) == 1 &&
                 s.power > objs[next].rec->GamePoint.Point);
            if (!meets) return;
            id = next;
        }
    }

    /// The game flow's check after an encounter; false when the level ended.
    bool AfterEncounter(State& s) const {
        const Level& level = GetLevel();
        // Asked first, so that a level whose goal is already met counts as won before any tower is
        // advanced.
        if (level.Cleared()) {
            s.outcome = PlayOutcome::Won;
            return false;
        }
        const int cur = CurrentTower(s);
        if (cur == -2) {
            s.outcome = PlayOutcome::Stuck;
            return false;
        }
        if (cur < 0 || !level.Towers[cur].Cleared()) return true;
        // The cleared tower becomes the hero's side, and the floors that collapsed in it are now
        // offered as its gained floors. prev has to be forgotten, since it names a floor of that
        // tower.
        ++s.current;
        s.prev = -1;
        const int next = CurrentTower(s);
        if (next >= 0) return true;
        // With all towers passed, no boss to fight and the level still not cleared, no drop could
        // change anything.
        if (next == -2 || bossId < 0) {
            s.outcome = PlayOutcome::Stuck;
            return false;
        }
        // The boss is fought at once when the last tower is cleared, without a drop, and the level
        // ends here whatever the result.
        const float result = objs[bossId].rec->GetInteractResult(s.power);
        NoteMargin(*objs[bossId].rec, s.power, result);
        s.Meet(bossId);
        s.power = result;
        if (std::isnan(result))
            s.outcome = PlayOutcome::Stuck;
        else if (result <= 0)
            s.outcome = PlayOutcome::Lost;
        else
            s.outcome = level.Cleared() ? PlayOutcome::Won : PlayOutcome::Stuck;
        return false;
    }

    // A list of one, since LinkLevels works on a list. The floor and object tables point into its
    // records, so it must not be changed after construction.
    std::vector<Level> levels;
    std::vector<FloorInfo> floors;
    std::vector<ObjInfo> objs;
    int bossId = -1;
    RulesLevelController levelController;
    std::vector<RulesTowerController> towerControllers;
    std::vector<RulesFloorController> floorControllers;
    std::vector<RulesObjController> objControllers;
    mutable const State* view = nullptr;  // the state the record controllers answer for (set by Drop)
};

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    // Tests before adding, because an unsigned sum would wrap round. Order counts multiply with
    // each choice, so they can reach the limit.
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// The recursion ends because each move that Moves keeps either meets an object or collapses a
// floor, and neither is ever undone, so no state can lead back to itself.
class Search {
  public:
    Search(const RulesGame& rules, size_t stateLimit) : game(rules), maxStates(stateLimit) {}

    // wins and total count the orders of play from a state to its end, bestLen is the fewest drops
    // to a win, and bestMove is a position in the list Moves returns.
    struct Entry {
        uint64_t wins = 0;
        uint64_t total = 0;
        int bestLen = kNoPath;
        int bestMove = -1;
    };

    /// The effective moves from `s` (drops that change the state, one per resulting state).
    std::vector<std::pair<Target, State>> Moves(const State& s) const {
        std::vector<std::pair<Target, State>> out;
        const StateKey here(s);
        for (const Target& t : game.Offered(s)) {
            State next = game.Drop(s, t);
            const StateKey key(next);
            // Besides drops without effect, a drop whose resulting state was already reached by an
            // earlier target is left out, so total counts different outcomes and not different
            // gestures.
            if (key == here) continue;
            // A drop that only collapses the floor left behind matters when that floor leaves a
            // weapon at home; otherwise the next drop collapses it just the same.
            if (next.met == s.met && !game.CollapseLeavesWeapons(s, next)) continue;
            bool seen = false;
            for (const auto& [_, other] : out) seen = seen || StateKey(other) == key;
            if (!seen) out.emplace_back(t, next);
        }
        return out;
    }

    // The returned reference stays valid while more states are added, as an unordered_map does not
    // move its elements when it grows.
    const Entry& Visit(const State& s) {
        const StateKey key(s);
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        Entry entry;
        // Past the limit a state is stored as a single order without a win. A search that gave up
        // may therefore miss wins, but the wins it reports are real.
        if (memo.size() >= maxStates) {
            gaveUp = true;
            entry.total = 1;
            return memo.emplace(key, entry).first->second;
        }
        if (s.outcome == PlayOutcome::Won) {
            entry = {1, 1, 0, -1};
        } else if (s.outcome != PlayOutcome::Playing) {
            entry.total = 1;
            if (s.outcome == PlayOutcome::Stuck) ++stuck;
        } else {
            const auto moves = Moves(s);
            // Still playing with no useful drop left is a dead end and counts as one stuck order.
            if (moves.empty()) {
                entry.total = 1;
                ++stuck;
            }
            for (size_t i = 0; i < moves.size(); ++i) {
                const Entry child = Visit(moves[i].second);
                entry.wins = SaturatingAdd(entry.wins, child.wins);
                entry.total = SaturatingAdd(entry.total, child.total);
                // The strict comparison keeps the first of equally short moves: children with
                // lengths 3, 2 and 2 give bestLen 3 and bestMove 1.
                if (child.bestLen != kNoPath && child.bestLen + 1 < entry.bestLen) {
                    entry.bestLen = child.bestLen + 1;
                    entry.bestMove = static_cast<int>(i);
                }
            }
        }
        return memo.emplace(key, entry).first->second;
    }

    size_t States() const { return memo.size(); }
    size_t Stuck() const { return stuck; }
    bool GaveUp() const { return gaveUp; }

  private:
    const RulesGame& game;
    size_t maxStates;
    std::unordered_map<StateKey, Entry, StateKeyHash> memo;
    size_t stuck = 0;
    bool gaveUp = false;
};

}  // namespace

// A child floor reads, for instance, "tower 2 floor 1 child 0"; parts the drop does not set are
// left out.
std::string DescribeDrop(const LevelDrop& drop) {
    std::string text = "tower " + std::to_string(drop.tower);
    if (drop.floor) text += " floor " + std::to_string(*drop.floor);
    if (drop.child) text += " child " + std::to_string(*drop.child);
    if (drop.added) text += " added " + std::to_string(*drop.added);
    return text;
}

const char* OutcomeName(PlayOutcome outcome) {
    switch (outcome) {
        case PlayOutcome::Playing:
            return "playing";
        case PlayOutcome::Won:
            return "won";
        case PlayOutcome::Lost:
            return "lost";
        case PlayOutcome::Stuck:
            return "stuck";
    }
    // Reached only by a value outside the enum, such as one cast from a bad number.
    throw std::out_of_range("PlayOutcome " + std::to_string(static_cast<int32_t>(outcome)));
}

LevelSolution SolveLevel(const Level& level, const SolveOptions& options) {
    LevelSolution solution;
    solution.unlock = level.UnlockCost.Type != Data::Config::GameCurrencyType::Free;
    const RulesGame game(level);
    if (!game.error.empty()) {
        solution.error = game.error;
        return solution;
    }
    // A level without start weapons gets one run with no pick, whatever picks the options list.
    std::vector<std::optional<int32_t>> picks{std::nullopt};
    if (level.HasStartWeapon) picks = options.startWeaponPicks;
    std::unique_ptr<Search> chosen;
    State chosenStart;
    int chosenLen = kNoPath;
    for (const auto& pick : picks) {
        // Each pick has its own memory, so maxStates applies per pick, while solution.states adds
        // them up.
        auto search = std::make_unique<Search>(game, options.maxStates);
        const State start = game.Start(pick);
        const Search::Entry root = search->Visit(start);
        solution.stuckStates = std::max(solution.stuckStates, search->Stuck());
        solution.gaveUp = solution.gaveUp || search->GaveUp();
        if (!pick) {
            solution.winsWithoutPick = root.bestLen != kNoPath;
            solution.winningOrders = root.wins;
            solution.totalOrders = root.total;
        }
        solution.states += search->States();
        // The first run is always taken, even without a win, and a later one replaces it only with
        // a shorter win, so ties go to the earlier pick.
        if (chosen && root.bestLen >= chosenLen) continue;
        // A finished run always counts at least one order, so a total of 0 means that no run has
        // filled in the counts yet.
        if (pick && !solution.winsWithoutPick && solution.totalOrders == 0) {
            solution.winningOrders = root.wins;
            solution.totalOrders = root.total;
        }
        solution.startWeapon = pick;
        chosenLen = root.bestLen;
        chosenStart = start;
        chosen = std::move(search);
    }
    solution.solvable = chosenLen != kNoPath;
    if (!solution.solvable) return solution;
    State s = chosenStart;
    for (;;) {
        const Search::Entry& entry = chosen->Visit(s);
        // A won state has no best move, which ends the walk.
        if (entry.bestMove < 0) break;
        const auto moves = chosen->Moves(s);
        const auto& [target, next] = moves[entry.bestMove];
        // Described against the state before the drop, because that is where a player would find
        // the floor.
        solution.drops.push_back(game.ToDrop(s, target));
        solution.powerAfter.push_back(next.power);
        s = next;
    }
    return solution;
}

std::vector<std::vector<LevelDrop>> WinningOrders(const Level& level, std::optional<int32_t> startWeapon,
                                                  size_t limit) {
    std::vector<std::vector<LevelDrop>> orders;
    const RulesGame game(level);
    if (!game.error.empty() || limit == 0) return orders;
    // Uses the default state limit; orders that pass through states cut off by it are not listed.
    Search search(game, SolveOptions{}.maxStates);
    std::vector<LevelDrop> path;
    std::function<void(const State&)> walk = [&](const State& s) {
        if (orders.size() >= limit) return;
        if (s.outcome == PlayOutcome::Won) {
            orders.push_back(path);
            return;
        }
        for (const auto& [target, next] : search.Moves(s)) {
            // Skipping branches without a win means the walk never spends time on a line it cannot
            // add to the list.
            if (search.Visit(next).wins == 0) continue;
            path.push_back(game.ToDrop(s, target));
            walk(next);
            // All branches share one path, so the drop must come off again before the next is
            // tried.
            path.pop_back();
        }
    };
    walk(game.Start(level.HasStartWeapon ? startWeapon : std::nullopt));
    return orders;
}

PlayResult PlayLevel(const Level& level, std::optional<int32_t> startWeapon,
                     const std::vector<LevelDrop>& drops) {
    PlayResult result;
    const RulesGame game(level);
    if (!game.error.empty()) {
        result.error = game.error;
        return result;
    }
    if (startWeapon && (!level.HasStartWeapon || *startWeapon < 0 || *startWeapon > 1)) {
        result.error = level.HasStartWeapon
                           ? "start weapon " + std::to_string(*startWeapon) + " is not offered"
                           : "the level offers no start weapon";
        return result;
    }
    game.tightestMargin = &result.tightestMargin;
    State s = game.Start(startWeapon);
    result.power = s.power;
    result.outcome = s.outcome;
    for (const LevelDrop& drop : drops) {
        const std::string which =
            "drop " + std::to_string(result.dropsPlayed + 1) + " (" + DescribeDrop(drop) + ")";
        if (s.outcome != PlayOutcome::Playing) {
            result.error = which + " comes after the level has ended (" + OutcomeName(s.outcome) + ")";
            return result;
        }
        const auto target = game.FromDrop(s, drop);
        if (!target) {
            result.error = which + " is not offered";
            return result;
        }
        const State before = s;
        s = game.Drop(s, *target);
        game.NewlyMet(before, s, result.met);
        ++result.dropsPlayed;
        result.power = s.power;
        result.powerAfter.push_back(s.power);
        result.outcome = s.outcome;
    }
    return result;
}

}  // namespace ps
