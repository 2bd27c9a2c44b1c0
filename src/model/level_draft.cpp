#include "model/level_draft.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/math.h"

namespace ps {

namespace {

using Data::Config::GameCurrencyType;

// Powers beyond this make numbers too long to read; a root, a logarithm or a division (any one that
// has been taught) brings them back.
constexpr float kHighPower = 700;

InteractObj Obj(const std::string& prefab, InteractObjType type, GamePointMath math, float point) {
    InteractObj obj;
    obj.PrefabId = prefab;
    obj.Type = type;
    obj.GamePoint = {math, point};
    return obj;
}

bool Harmful(Mechanic m) {
    return m == Mechanic::Trap || m == Mechanic::Div || m == Mechanic::Sqrt || m == Mechanic::Curt ||
           m == Mechanic::Log;
}

// Mechanics placed as an object on a floor; the others shape floors and towers.
bool PlacedAsObject(Mechanic m) {
    switch (m) {
        case Mechanic::KeyGate:
        case Mechanic::WeaponBonus:
        case Mechanic::FloorChildren:
        case Mechanic::RequiredFloors:
        case Mechanic::Returnable:
            return false;
        default:
            return true;
    }
}

// Whether `m` can be met at power `p` and leave a number worth showing.
bool Fits(Mechanic m, float p) {
    switch (m) {
        case Mechanic::Trap:
            return p >= 5;
        case Mechanic::Mul:
            return p <= 500;
        case Mechanic::Div:
            return p >= 8;
        case Mechanic::Pow2:
            return p >= 3 && p <= 38;
        case Mechanic::Pow3:
            return p >= 2 && p <= 12;
        case Mechanic::Sqrt:
            return p >= 16;
        case Mechanic::Curt:
            return p >= 27;
        case Mechanic::Log:
            return p >= 20;
        case Mechanic::Ally:
        case Mechanic::Treasure:
            return p >= 3;
        default:
            return true;
    }
}

// A place in the level: a tower, one of its floors, and one of that floor's side floors (or -1).
struct Place {
    int tower = 0;
    int floor = 0;
    int child = -1;
};

class Drafter {
  public:
    Drafter(const LevelPlan& p, const GeneratorKit& k, GeneratorRandom& r)
        : plan(p), kit(k), random(r), hard(std::clamp((p.rating - 3.0f) / 6.5f, 0.0f, 1.0f)) {}

    Level Draft() {
        level.PrefabId = kit.themes[static_cast<size_t>(plan.theme) % kit.themes.size()];
        level.UnlockCost = plan.unlock;
        level.StartPoint = static_cast<float>(random.Range(5 + plan.index / 40, 12 + plan.index / 20));
        // A cube wants a small power to start from.
        if (Wants(Mechanic::Pow3)) level.StartPoint = static_cast<float>(random.Range(3, 10));
        level.Rewards = {{GameCurrencyType::Gold, 50 + 10 * plan.index}};
        Tower home;
        home.PrefabId = kit.homeTower;
        Floor base;
        base.PrefabId = kit.homeFloor;
        base.DestroyAfterClear = false;
        home.Floors.push_back(std::move(base));
        level.Towers.push_back(std::move(home));
        if (plan.kind == PlannedKind::Bonus) {
            DraftBonus();
            return std::move(level);
        }
        BuildTowers();
        PlaceShapes();
        power = level.StartPoint;
        for (const Mechanic m : Featured())
            if (PlacedAsObject(m)) pending.push_back(m);
        random.Shuffle(pending);
        for (size_t t = 1; t < level.Towers.size(); ++t)
            for (const Place& place : order[t - 1]) FillFloor(place);
        SetTarget();
        if (plan.kind == PlannedKind::Boss) {
            level.boss.hasBoss = true;
            const float f = random.Fraction(Lerp(0.45f, 0.85f, hard), Lerp(0.7f, 0.97f, hard));
            level.boss.bossObj = Obj(kit.bosses[static_cast<size_t>(plan.boss) % kit.bosses.size()],
                                     InteractObjType::Boss, GamePointMath::Sub, Below(power, f));
        }
        level.HasStartWeapon = plan.startWeapon;
        if (plan.startWeapon) {
            level.StartWeapon1Point = {GamePointMath::Add,
                                       std::max(2.0f, std::floor(level.StartPoint * 0.5f))};
            level.StartWeapon2Point = {GamePointMath::Mul, 2};
        }
        return std::move(level);
    }

  private:
    std::vector<Mechanic> Featured() const {
        std::vector<Mechanic> list;
        for (int m = 0; m < kMechanicCount; ++m)
            if (plan.mechanics.test(static_cast<size_t>(m))) list.push_back(static_cast<Mechanic>(m));
        return list;
    }
    bool Wants(Mechanic m) const { return plan.mechanics.test(static_cast<size_t>(m)); }
    bool Allowed(Mechanic m) const { return plan.allowed.test(static_cast<size_t>(m)); }

    const KitTower& Look(size_t enemyTower) const {
        const std::vector<const KitTower*> looks = kit.Looks(plan.towers[enemyTower]);
        return *looks[static_cast<size_t>(plan.looks[enemyTower]) % looks.size()];
    }

    Floor& At(const Place& p) {
        Floor& floor = level.Towers[static_cast<size_t>(p.tower)].Floors[static_cast<size_t>(p.floor)];
        return p.child < 0 ? floor : floor.floorChilds[static_cast<size_t>(p.child)];
    }
    int SlotsAt(const Place& p) const { return Look(static_cast<size_t>(p.tower - 1)).slots; }

    // A number below `p` near the share `f` of it (at least 1).
    static float Below(float p, float f) {
        const float top = std::ceil(p) - 1;
        return std::max(1.0f, std::min(std::floor(p * f), top));
    }

    // The towers, their floors and the intended order of their floors.
    void BuildTowers() {
        const size_t towers = plan.towers.size();
        bool hosted = false;  // a tower tall enough for a key before its gate, a bonus before the last floor
        const float drops = plan.teach ? static_cast<float>(random.Range(3, 5)) : Lerp(3.0f, 12.5f, hard);
        dropBudget = static_cast<int>(std::lround(drops)) + 1;
        for (size_t t = 0; t < towers; ++t) {
            const KitTower& look = Look(t);
            Tower tower;
            tower.PrefabId = look.tower;
            const bool big = look.kind == TowerKind::Big;
            const float perTower = drops / static_cast<float>(towers);
            int floors = static_cast<int>(
                std::lround(perTower / random.Fraction(1.2f + 0.5f * hard, 1.5f + 0.9f * hard)));
            if (big) floors = static_cast<int>(std::lround(perTower / random.Fraction(1.8f, 2.6f)));
            // Keys, gates and weapon bonuses need room for a floor before and after.
            const bool host = !big && !hosted && (Wants(Mechanic::KeyGate) || Wants(Mechanic::WeaponBonus));
            hosted = hosted || host;
            floors = std::clamp(floors, host ? 3 : 2, std::max(2, look.maxFloors));
            std::vector<Place> way;
            for (int f = 0; f < floors; ++f) {
                Floor floor;
                floor.PrefabId = f + 1 == floors ? look.top : look.floor;
                std::vector<Place> group{{static_cast<int>(t + 1), f, -1}};
                if (big) {
                    floor.DestroyAfterClear = false;  // side floors stand beside their parent
                    // The top floor stands alone: the tower counts as cleared once its floors are,
                    // and a side floor left on top would be left behind.
                    const int sides = f + 1 == floors ? 0 : f == 0 ? random.Range(1, 3) : random.Range(0, 3);
                    const bool leftFirst = random.Chance(0.5f);
                    for (int c = 0; c < sides; ++c) {
                        Floor side;
                        side.PrefabId = look.side;
                        side.DestroyAfterClear = false;
                        side.location = (c == 0) == leftFirst ? FloorLocation::Left : FloorLocation::Right;
                        floor.floorChilds.push_back(std::move(side));
                        group.push_back({static_cast<int>(t + 1), f, c});
                    }
                    if (Wants(Mechanic::RequiredFloors) && f > 0) floor.RequiredFloorIndex = {f - 1};
                    random.Shuffle(group);
                }
                tower.Floors.push_back(std::move(floor));
                way.insert(way.end(), group.begin(), group.end());
            }
            if (!big) random.Shuffle(way);
            order.push_back(std::move(way));
            level.Towers.push_back(std::move(tower));
        }
    }

    // The first tower, from a random one on, that is not big and has at least `floors` floors.
    int HostTower(int floors) {
        const int count = static_cast<int>(order.size());
        const int first = random.Range(0, count);
        for (int i = 0; i < count; ++i) {
            const int t = (first + i) % count;
            if (Look(static_cast<size_t>(t)).kind != TowerKind::Big &&
                static_cast<int>(order[static_cast<size_t>(t)].size()) >= floors)
                return t;
        }
        return -1;
    }

    // Keys before their gates, weapon bonuses on floors that collapse, returnable floors.
    void PlaceShapes() {
        if (Wants(Mechanic::KeyGate))
            if (const int t = HostTower(2); t >= 0) {
                std::vector<Place>& way = order[static_cast<size_t>(t)];
                const int key = random.Range(0, static_cast<int>(way.size()) - 1);
                const int gate = random.Range(key + 1, static_cast<int>(way.size()));
                keyFloor = way[static_cast<size_t>(key)];
                At(way[static_cast<size_t>(gate)]).hasGate = true;
            }
        if (Wants(Mechanic::WeaponBonus))
            if (const int t = HostTower(3); t >= 0) {
                // Not the tower's last floor on the way: that one never collapses.
                const std::vector<Place>& way = order[static_cast<size_t>(t)];
                bonusFloor = way[static_cast<size_t>(random.Range(0, static_cast<int>(way.size()) - 1))];
            }
        if (Wants(Mechanic::Returnable))
            if (const int t = HostTower(2); t >= 0) {
                const std::vector<Place>& way = order[static_cast<size_t>(t)];
                for (int tries = 0; tries < 4; ++tries) {
                    const Place& p = way[static_cast<size_t>(random.Range(0, static_cast<int>(way.size())))];
                    if (bonusFloor && p.tower == bonusFloor->tower && p.floor == bonusFloor->floor) continue;
                    At(p).Returnable = true;
                    At(p).DestroyAfterClear = false;
                    break;
                }
            }
    }

    InteractObj Enemy(float f) {
        if (needAbove > 0) {
            // The enemy after a weapon bonus asks for it.
            f = std::max(f, std::min(0.97f, (needAbove + 0.5f) / power));
            needAbove = 0;
        }
        const float value = Below(power, f);
        // The lightest look that carries the value; looks of the same strength take turns.
        float below = kit.enemies.back().below;
        for (const KitEnemy& e : kit.enemies)
            if (value < e.below) {
                below = e.below;
                break;
            }
        std::vector<std::string> same;
        for (const KitEnemy& e : kit.enemies)
            if (e.below == below) same.push_back(e.id);
        return Obj(random.Pick(same), InteractObjType::Enemy, GamePointMath::Sub, value);
    }
    float EnemyShare() { return random.Fraction(Lerp(0.30f, 0.78f, hard), Lerp(0.62f, 0.97f, hard)); }

    // The object that brings mechanic `m` at the current power.
    InteractObj Carrier(Mechanic m) {
        const std::string& trap = random.Pick(kit.traps);
        const std::string& potion = random.Pick(kit.potions);
        switch (m) {
            case Mechanic::Trap: {
                const float cut =
                    std::max(1.0f, std::floor(power * random.Fraction(0.15f, Lerp(0.35f, 0.6f, hard))));
                return Obj(trap, InteractObjType::Trap, GamePointMath::Sub, cut);
            }
            case Mechanic::Div:
                return Obj(trap, InteractObjType::Trap, GamePointMath::Div,
                           power >= 27 && random.Chance(0.4f) ? 3.0f : 2.0f);
            case Mechanic::Sqrt:
                return Obj(trap, InteractObjType::Trap, GamePointMath::Sqrt, 0);
            case Mechanic::Curt:
                return Obj(trap, InteractObjType::Trap, GamePointMath::Curt, 0);
            case Mechanic::Log:
                return Obj(trap, InteractObjType::Trap, GamePointMath::Log, 0);
            case Mechanic::Potion: {
                const int top = std::max(3, static_cast<int>(power * 0.8f));
                return Obj(potion, InteractObjType::Supplement, GamePointMath::Add,
                           static_cast<float>(random.Range(std::max(2, top / 3), top + 1)));
            }
            case Mechanic::Mul:
                return Obj(potion, InteractObjType::Supplement, GamePointMath::Mul,
                           power < 150 && random.Chance(0.35f) ? 3.0f : 2.0f);
            case Mechanic::Pow2:
                return Obj(potion, InteractObjType::Supplement, GamePointMath::Pow2, 0);
            case Mechanic::Pow3:
                return Obj(potion, InteractObjType::Supplement, GamePointMath::Pow3, 0);
            case Mechanic::WeaponPickup:
                return Weapon();
            case Mechanic::Ally:
                return Obj(random.Pick(kit.allies), InteractObjType::Ally, GamePointMath::Add, 0);
            case Mechanic::Treasure:
                return Obj(random.Pick(kit.treasures), InteractObjType::Treasure, GamePointMath::Add,
                           static_cast<float>(random.Range(5, 60) * 10));
            default:
                return Obj(potion, InteractObjType::Supplement, GamePointMath::Add, 2);
        }
    }
    InteractObj Weapon() {
        const std::string& id = random.Pick(kit.weapons);
        if (Allowed(Mechanic::Mul) && power <= 500 && random.Chance(0.5f))
            return Obj(id, InteractObjType::Weapon, GamePointMath::Mul, 2);
        const int top = std::max(4, static_cast<int>(power));
        return Obj(id, InteractObjType::Weapon, GamePointMath::Add,
                   static_cast<float>(random.Range(std::max(3, top / 3), top + 1)));
    }

    // The next mechanic to place that fits the power, preferring the ones whose room closes first;
    // with `guarded` false, none that needs an enemy in front of it (an ally, a chest).
    std::optional<Mechanic> NextPending(bool guarded = true) {
        for (Mechanic urgent : {Mechanic::Pow3, Mechanic::Pow2})
            for (size_t i = 0; i < pending.size(); ++i)
                if (pending[i] == urgent && Fits(urgent, power)) return Take(i);
        for (size_t i = 0; i < pending.size(); ++i)
            if (Fits(pending[i], power) &&
                (guarded || (pending[i] != Mechanic::Ally && pending[i] != Mechanic::Treasure)))
                return Take(i);
        return std::nullopt;
    }
    bool PendingFits() const {
        for (const Mechanic m : pending)
            if (Fits(m, power) && m != Mechanic::Ally && m != Mechanic::Treasure) return true;
        return false;
    }
    Mechanic Take(size_t i) {
        const Mechanic m = pending[i];
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        return m;
    }

    // Meets `obj` on the intended way: the power after it.
    void Meet(const InteractObj& obj) { power = obj.GetInteractResult(power); }

    // A featured mechanic again, when the level has room for more: a power reducer when the power
    // runs high, else any object mechanic that fits.
    std::optional<Mechanic> Repeat() {
        std::vector<Mechanic> fitting;
        for (const Mechanic m : Featured())
            if (PlacedAsObject(m) && Fits(m, power) && m != Mechanic::Ally && m != Mechanic::Treasure)
                fitting.push_back(m);
        if (power > kHighPower) {
            std::vector<Mechanic> reducers;
            for (const Mechanic m : {Mechanic::Sqrt, Mechanic::Log, Mechanic::Curt, Mechanic::Div})
                if (Allowed(m) && Fits(m, power)) reducers.push_back(m);
            if (!reducers.empty()) return random.Pick(reducers);
        }
        if (fitting.empty() || !random.Chance(0.25f + 0.35f * hard)) return std::nullopt;
        return random.Pick(fitting);
    }

    // The objects of one floor, met from the last to the first.
    void FillFloor(const Place& place) {
        const int slots = SlotsAt(place);
        std::vector<InteractObj> met;  // in the order the hero meets them
        const bool isKey = keyFloor && keyFloor->tower == place.tower && keyFloor->floor == place.floor &&
                           keyFloor->child == place.child;
        int extra = slots - 1;  // room left on the floor
        if (isKey) {
            // A key alone, or behind an enemy (met after it).
            if (random.Chance(0.5f)) {
                met.push_back(Enemy(EnemyShare()));
                Meet(met.back());
                --extra;
            }
            met.push_back(Obj(random.Pick(kit.keys), InteractObjType::Key, GamePointMath::Add, 0));
        } else {
            std::optional<Mechanic> m = NextPending();
            if (!m) m = Repeat();
            if (m && (*m == Mechanic::Ally || *m == Mechanic::Treasure)) {
                // Freed after the enemy guarding it.
                met.push_back(Enemy(EnemyShare()));
                Meet(met.back());
                met.push_back(Carrier(*m));
                --extra;
            } else if (m) {
                // Met first, in front of the enemy it leads to: no win goes past it.
                const float before = power;
                met.push_back(Carrier(*m));
                Meet(met.back());
                float share = EnemyShare();
                // A helpful object is needed: the enemy behind it is stronger than the power before.
                if (!Harmful(*m) && power > before + 1)
                    share = std::max(share, std::min(0.97f, (before + 0.5f) / power));
                if (power > 1.5f) {
                    met.push_back(Enemy(share));
                    Meet(met.back());
                    --extra;
                }
            } else {
                met.push_back(Enemy(EnemyShare()));
                Meet(met.back());
            }
        }
        // Wider floors hold more: what is still to place, another enemy, or a mechanic again.
        while (extra > 0 &&
               (PendingFits() || (dropsSoFar < dropBudget && random.Chance(0.25f + 0.4f * hard)))) {
            --extra;
            std::optional<Mechanic> again = NextPending(false);
            if (!again) again = Repeat();
            if (again) {
                met.push_back(Carrier(*again));
            } else if (power > 1.5f) {
                met.push_back(Enemy(EnemyShare()));
            } else {
                break;
            }
            Meet(met.back());
        }
        // A drop for each object, but for the allies and chests the hero frees after a fight.
        for (const InteractObj& obj : met)
            if (obj.Type != InteractObjType::Ally && obj.Type != InteractObjType::Treasure) ++dropsSoFar;
        Floor& floor = At(place);
        floor.Objs.assign(met.rbegin(), met.rend());
        if (bonusFloor && bonusFloor->tower == place.tower && bonusFloor->floor == place.floor &&
            bonusFloor->child == place.child) {
            floor.weaponBonus = {Weapon()};
            needAbove = power;
            Meet(floor.weaponBonus.front());
        }
    }

    void SetTarget() {
        LevelTarget target = LevelTarget::Enemy;
        for (const InteractObj* obj : level.AllObjs()) {
            if (obj->Type == InteractObjType::Ally) target = target | LevelTarget::Ally;
            if (obj->Type == InteractObjType::Treasure) target = target | LevelTarget::Treasure;
        }
        level.Target = target;
    }

    void DraftBonus() {
        level.HasStartWeapon = false;
        level.Rewards = {{GameCurrencyType::Gold, 300 + 10 * plan.index},
                         {GameCurrencyType::Diamond, 5 + plan.index / 10}};
        std::vector<InteractObjType> kinds;
        if (Wants(Mechanic::Ally) || kinds.empty()) kinds.push_back(InteractObjType::Ally);
        if (Wants(Mechanic::Treasure)) kinds.push_back(InteractObjType::Treasure);
        if (!Wants(Mechanic::Ally) && Wants(Mechanic::Treasure)) kinds = {InteractObjType::Treasure};
        LevelTarget target{};
        for (size_t t = 0; t < plan.towers.size(); ++t) {
            const KitTower& look = Look(t);
            Tower tower;
            tower.PrefabId = look.tower;
            const int floors = random.Range(2, std::min(3, look.maxFloors) + 1);
            for (int f = 0; f < floors; ++f) {
                Floor floor;
                floor.PrefabId = f + 1 == floors ? look.top : look.floor;
                const InteractObjType type = random.Pick(kinds);
                const int run = random.Range(1, std::min(3, look.slots) + 1);
                for (int j = 0; j < run; ++j)
                    floor.Objs.push_back(type == InteractObjType::Ally
                                             ? Obj(random.Pick(kit.allies), type, GamePointMath::Add, 0)
                                             : Obj(random.Pick(kit.treasures), type, GamePointMath::Add,
                                                   static_cast<float>(random.Range(10, 60) * 10)));
                target = target | (type == InteractObjType::Ally ? LevelTarget::Ally : LevelTarget::Treasure);
                tower.Floors.push_back(std::move(floor));
            }
            level.Towers.push_back(std::move(tower));
        }
        level.Target = target;
    }

    const LevelPlan& plan;
    const GeneratorKit& kit;
    GeneratorRandom& random;
    const float hard;  // 0 easy .. 1 hardest, from the wanted rating
    Level level;
    std::vector<std::vector<Place>> order;  // per enemy tower: its floors on the intended way
    std::vector<Mechanic> pending;
    std::optional<Place> keyFloor;
    std::optional<Place> bonusFloor;
    float power = 0;
    float needAbove = 0;  // the next enemy is stronger than this (a weapon bonus must be taken)
    int dropBudget = 0;   // drops the level is meant to take
    int dropsSoFar = 0;   // drops the floors filled so far take, about
};

}  // namespace

Level DraftLevel(const LevelPlan& plan, const GeneratorKit& kit, GeneratorRandom& random) {
    return Drafter(plan, kit, random).Draft();
}

}  // namespace ps
