/*
 * Links the level records to each other and answers questions about play from them. LinkLevels
 * checks the whole catalog, then writes indices, parents and required-floor pointers, which
 * Floor::Unlocked depends on. The Cleared family works upwards from InteractObj::Interacted, which
 * asks the scene controller. The GO links are only read here, so those queries need the level
 * built first, while counting and link checking need just the stored fields.
 */
#include "model/level.h"

#include <optional>
#include <stdexcept>

namespace ps {

namespace {

// A template because objects, floors, towers and levels each have their own link type. It turns a
// null link into a logic_error that names the property read.
template <class Link>
void RequireBuilt(const Link* go, const char* what) {
    if (!go) throw std::logic_error(std::string(what) + " read before the level was built");
}

// The type is compared first, so an object of another type is never asked for its controller.
// Child floors are left to the caller.
bool HasLiveObject(const Floor& floor, InteractObjType type) {
    for (const auto& obj : floor.Objs)
        if (obj.Type == type && !obj.Interacted()) return true;
    return false;
}

}  // namespace

// Two floors of two objects, one child floor with one object and a boss make 2 + 2 + 1 + 1 = 6.
// Objects in weaponBonus are not counted.
size_t CountLevelObjects(const Level& level) {
    size_t n = level.boss.hasBoss ? 1 : 0;
    for (const Tower& tower : level.Towers)
        for (const Floor& floor : tower.Floors) {
            n += floor.Objs.size();
            for (const Floor& child : floor.floorChilds) n += child.Objs.size();
        }
    return n;
}

float InteractObj::GetInteractResult(float p) const {
    switch (Type) {
        case InteractObjType::Ally:
        case InteractObjType::Treasure:
        case InteractObjType::Key:
            return p;
        case InteractObjType::Enemy:
        case InteractObjType::Boss:
            // The comparison is strict, so equal power does not absorb. Against an enemy of 10
            // with Math Sub, power 12 becomes 22, power 10 becomes 0 and power 8 becomes -2.
            if (p > GamePoint.Point) return p + GamePoint.Point;
            return GamePoint.Calculate(p);
        default:
            return GamePoint.Calculate(p);
    }
}

std::string InteractObj::GetPointStr() const {
    switch (Type) {
        case InteractObjType::Trap:
        case InteractObjType::Weapon:
        case InteractObjType::Supplement:
            return GamePoint.ToString();
        case InteractObjType::Enemy:
        case InteractObjType::Boss:
            // Shows the bare strength without the operation's sign: an enemy stored as Sub 7 reads
            // "7", not "-7".
            return RoundedPointText(GamePoint.Point);
        case InteractObjType::Ally:
        case InteractObjType::Treasure:
            return {};
        default:
            throw std::out_of_range("InteractObjType " + std::to_string(static_cast<int32_t>(Type)) +
                                    " has no power text");
    }
}

bool InteractObj::Interacted() const {
    RequireBuilt(GO, "InteractObj.Interacted");
    return GO->Interacted();
}

bool Floor::Cleared() const {
    RequireBuilt(GO, "Floor.Cleared");
    // An empty floor never counts as cleared, so a floor that requires it stays locked.
    if (Objs.empty()) return false;
    for (const auto& obj : Objs)
        if (!obj.Interacted()) return false;
    return true;
}

bool Floor::Unlocked() const {
    RequireBuilt(GO, "Floor.Unlocked");
    // Each required floor is asked through its own Cleared, so it needs a controller too. The list
    // is the one LinkLevels filled; before linking it is empty and nothing holds the floor locked.
    for (const Floor* required : RequiredFloor)
        if (!required->Cleared()) return false;
    return true;
}

bool Floor::CanEnter() const {
    return Unlocked() && (!Cleared() || Returnable);
}

bool Tower::Cleared() const {
    RequireBuilt(GO, "Tower.Cleared");
    // As with floors, a tower without any is not cleared. Child floors are not consulted.
    if (Floors.empty()) return false;
    for (const auto& floor : Floors)
        if (!floor.Cleared()) return false;
    return true;
}

// The pointers lead into the Objs vectors, so they dangle once one of those vectors reallocates or
// the level is destroyed.
std::vector<InteractObj*> Level::AllObjs() {
    std::vector<InteractObj*> all;
    for (auto& tower : Towers)
        for (auto& floor : tower.Floors)
            for (auto& obj : floor.Objs) all.push_back(&obj);
    return all;
}

std::vector<const InteractObj*> Level::AllObjs() const {
    std::vector<const InteractObj*> all;
    for (const auto& tower : Towers)
        for (const auto& floor : tower.Floors)
            for (const auto& obj : floor.Objs) all.push_back(&obj);
    return all;
}

bool Level::IsBonus() const {
    // The answer is kept from the first call, and a copied level takes it along. Changing Towers
    // or an object's Type afterwards does not refresh it.
    if (!isBonus) {
        bool bonus = true;
        for (const InteractObj* obj : AllObjs())
            if (obj->Type != InteractObjType::Ally && obj->Type != InteractObjType::Treasure) bonus = false;
        isBonus = bonus;
    }
    return *isBonus;
}

bool Level::Cleared() const {
    RequireBuilt(GO, "Level.Cleared");
    // hasBoss is tested first because an unused bossObj has no controller and Interacted would
    // throw.
    if (boss.hasBoss && !boss.bossObj.Interacted()) return false;
    for (const auto& tower : Towers) {
        for (const auto& floor : tower.Floors) {
            // Only the kinds named in Target hold up the win. Target 5 is Enemy plus Treasure, so
            // allies may be left behind. Child floors are searched for enemies alone.
            if (HasFlag(Target, LevelTarget::Enemy)) {
                if (HasLiveObject(floor, InteractObjType::Enemy)) return false;
                for (const auto& child : floor.floorChilds)
                    if (HasLiveObject(child, InteractObjType::Enemy)) return false;
            }
            if (HasFlag(Target, LevelTarget::Ally) && HasLiveObject(floor, InteractObjType::Ally))
                return false;
            if (HasFlag(Target, LevelTarget::Treasure) && HasLiveObject(floor, InteractObjType::Treasure))
                return false;
        }
    }
    return true;
}

namespace {

// The first floor `floor` requires that its tower does not have.
std::optional<int32_t> MissingRequired(const Floor& floor, const Tower& tower) {
    // With three floors the valid indices are 0 to 2. The offending index itself is returned, in
    // an optional, because it may be negative and no number is free to mean "none".
    for (const int32_t required : floor.RequiredFloorIndex)
        if (required < 0 || static_cast<size_t>(required) >= tower.Floors.size()) return required;
    return std::nullopt;
}

std::string RequiredProblem(const std::string& where, int32_t required, const Tower& tower) {
    return where + " requires floor " + std::to_string(required) + " but its tower has " +
           std::to_string(tower.Floors.size()) + " floors";
}

// Does no range check of its own, so FindLinkProblem must have passed the catalog first. For a
// child floor, `index` is its place among its siblings, yet its required floors are still looked
// up in the tower's top-level Floors.
void LinkFloor(Floor& floor, int32_t index, Tower& tower) {
    floor.Index = index;
    floor.Parent = &tower;
    // Without this, linking the same catalog twice would list each requirement twice.
    floor.RequiredFloor.clear();
    for (const int32_t required : floor.RequiredFloorIndex)
        floor.RequiredFloor.push_back(&tower.Floors[required]);
    for (size_t a = 0; a < floor.Objs.size(); ++a) {
        floor.Objs[a].Index = static_cast<int32_t>(a);
        floor.Objs[a].Parent = &floor;
    }
}

}  // namespace

// Reads only stored fields, so it works on a catalog that was never linked. A problem reads like
// "Levels[4].Towers[1].Floors[0] requires floor 3 but its tower has 3 floors".
std::string FindLinkProblem(const std::vector<Level>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
        for (size_t j = 0; j < levels[i].Towers.size(); ++j) {
            const Tower& tower = levels[i].Towers[j];
            for (size_t k = 0; k < tower.Floors.size(); ++k) {
                // The path is only put into words for a problem: a sound catalog links without any.
                const auto where = [&] {
                    return "Levels[" + std::to_string(i) + "].Towers[" + std::to_string(j) + "].Floors[" +
                           std::to_string(k) + "]";
                };
                if (const auto missing = MissingRequired(tower.Floors[k], tower))
                    return RequiredProblem(where(), *missing, tower);
                const auto& childs = tower.Floors[k].floorChilds;
                for (size_t l = 0; l < childs.size(); ++l)
                    if (const auto missing = MissingRequired(childs[l], tower))
                        return RequiredProblem(where() + ".floorChilds[" + std::to_string(l) + "]", *missing,
                                               tower);
            }
        }
    }
    return {};
}

// The links are raw addresses into the Levels, Towers, Floors and Objs vectors. Link after those
// have their final size, and link again after copying or growing any of them.
void LinkLevels(std::vector<Level>& levels) {
    // The whole catalog is checked before the first write, which is what lets a failure leave
    // every record as it was.
    if (auto problem = FindLinkProblem(levels); !problem.empty()) throw std::out_of_range(problem);
    for (size_t i = 0; i < levels.size(); ++i) {
        Level& level = levels[i];
        level.Index = static_cast<int32_t>(i);
        for (size_t j = 0; j < level.Towers.size(); ++j) {
            Tower& tower = level.Towers[j];
            tower.Index = static_cast<int32_t>(j);
            tower.Parent = &level;
            for (size_t k = 0; k < tower.Floors.size(); ++k) {
                Floor& floor = tower.Floors[k];
                LinkFloor(floor, static_cast<int32_t>(k), tower);
                for (size_t l = 0; l < floor.floorChilds.size(); ++l)
                    LinkFloor(floor.floorChilds[l], static_cast<int32_t>(l), tower);
            }
        }
    }
}

}  // namespace ps
