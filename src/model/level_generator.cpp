#include "model/level_generator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/math.h"

namespace ps {

namespace {

using Data::Config::GameCurrencyType;
using Data::Config::GameMoney;

InteractObj Obj(std::string prefab, InteractObjType type, GamePointMath math, float point) {
    InteractObj obj;
    obj.PrefabId = std::move(prefab);
    obj.Type = type;
    obj.GamePoint = {math, point};
    return obj;
}

// The enemy templates from the lightest to the heaviest look, by the power they carry.
const char* EnemyFor(float value, GeneratorRandom& random) {
    if (value < 12) return random.Chance(0.5f) ? "enemy_melee" : "enemy_light";
    if (value < 60) return random.Chance(0.5f) ? "enemy_light" : "enemy_dagger";
    if (value < 400) return "enemy_heavy";
    return "enemy_brute";
}

InteractObj Enemy(float value, GeneratorRandom& random) {
    return Obj(EnemyFor(value, random), InteractObjType::Enemy, GamePointMath::Sub, value);
}
InteractObj Ally(GeneratorRandom& random) {
    return Obj(random.Chance(0.5f) ? "ally_1" : "ally_2", InteractObjType::Ally, GamePointMath::Add, 0);
}
InteractObj Treasure(float gold) {
    return Obj("treasure_gold", InteractObjType::Treasure, GamePointMath::Add, gold);
}

Floor FloorOf(std::vector<InteractObj> objs) {
    Floor floor;
    floor.PrefabId = "normal_floor";
    floor.Objs = std::move(objs);
    return floor;
}

Tower TowerOf(std::vector<Floor> floors) {
    Tower tower;
    tower.PrefabId = "tower";
    if (!floors.empty()) floors.back().PrefabId = "top_floor";
    tower.Floors = std::move(floors);
    return tower;
}

Tower HomeTower() {
    Floor base;
    base.PrefabId = "base_floor";
    base.DestroyAfterClear = false;
    Tower tower;
    tower.PrefabId = "tower";
    tower.Floors.push_back(std::move(base));
    return tower;
}

// What the hero meets on one floor of the intended way, and the power after it.
struct Step {
    std::vector<InteractObj> objs;
    float power = 0;
};

Step DrawStep(float power, float k, bool allies, bool treasure, GeneratorRandom& random) {
    // A fight leaves (power - enemy) / power to spare: harder levels leave less.
    const float low = Lerp(0.30f, 0.72f, k), high = Lerp(0.62f, 0.96f, k);
    const auto enemyValue = [&] {
        return std::clamp(std::floor(power * random.Fraction(low, high)), 1.0f, std::max(1.0f, power - 1));
    };
    const float roll = random.Fraction(0, 1);
    if (roll < 0.12f + 0.08f * k && power >= 6) {  // a trap
        if (random.Chance(0.5f) && power >= 8) {
            return {{Obj("trap_spikes", InteractObjType::Trap, GamePointMath::Div, 2)},
                    std::floor(power / 2)};
        }
        const float cut = std::max(1.0f, std::floor(power * random.Fraction(0.15f, Lerp(0.3f, 0.5f, k))));
        return {{Obj("trap_spikes", InteractObjType::Trap, GamePointMath::Sub, cut)}, power - cut};
    }
    if (roll < 0.27f + 0.06f * k) {  // a potion
        if (random.Chance(0.4f))
            return {{Obj("supplement_potion", InteractObjType::Supplement, GamePointMath::Mul, 2)},
                    power * 2};
        const float add = static_cast<float>(random.Range(2, std::max(3, static_cast<int>(power * 0.6f))));
        return {{Obj("supplement_potion", InteractObjType::Supplement, GamePointMath::Add, add)},
                power + add};
    }
    const float enemy = enemyValue();
    if (allies && roll < 0.45f) return {{Ally(random), Enemy(enemy, random)}, power + enemy};
    if (treasure && roll < 0.60f)
        return {{Treasure(static_cast<float>(random.Range(5, 40) * 10)), Enemy(enemy, random)},
                power + enemy};
    return {{Enemy(enemy, random)}, power + enemy};
}

// One enemy tower of `floors` floors whose intended order is a shuffle of its floors.
Tower DrawTower(int floors, float& power, float k, bool allies, bool treasure, GeneratorRandom& random) {
    std::vector<int> order(static_cast<size_t>(floors));
    for (int i = 0; i < floors; ++i) order[static_cast<size_t>(i)] = i;
    for (int i = floors - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(0, i + 1))]);
    std::vector<Floor> built(static_cast<size_t>(floors));
    bool fought = false;
    for (size_t n = 0; n < order.size(); ++n) {
        Step step = DrawStep(power, k, allies, treasure, random);
        // Every tower holds at least one fight: its last floor on the way is an enemy.
        const bool hasEnemy = std::any_of(step.objs.begin(), step.objs.end(), [](const InteractObj& o) {
            return o.Type == InteractObjType::Enemy;
        });
        if (n + 1 == order.size() && !fought && !hasEnemy) {
            const float enemy = std::max(
                1.0f, std::floor(power * random.Fraction(Lerp(0.3f, 0.7f, k), Lerp(0.6f, 0.95f, k))));
            step = {{Enemy(enemy, random)}, power + enemy};
        }
        fought = fought || std::any_of(step.objs.begin(), step.objs.end(),
                                       [](const InteractObj& o) { return o.Type == InteractObjType::Enemy; });
        power = step.power;
        built[static_cast<size_t>(order[n])] = FloorOf(std::move(step.objs));
    }
    return TowerOf(std::move(built));
}

Tower DrawBonusTower(int floors, GeneratorRandom& random) {
    std::vector<Floor> built;
    for (int i = 0; i < floors; ++i) {
        const int run = random.Range(1, 3);
        std::vector<InteractObj> objs;
        objs.reserve(static_cast<size_t>(run));
        const bool allies = random.Chance(0.5f);
        for (int j = 0; j < run; ++j)
            objs.push_back(allies ? Ally(random) : Treasure(static_cast<float>(random.Range(10, 60) * 10)));
        built.push_back(FloorOf(std::move(objs)));
    }
    return TowerOf(std::move(built));
}

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

uint64_t GeneratorRandom::Next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int GeneratorRandom::Range(int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low));
}

float GeneratorRandom::Fraction(float low, float high) {
    const double unit = static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53);
    return static_cast<float>(low + (high - low) * unit);
}

std::vector<LevelPlan> PlanLevels(int first, int last, float startRating, float endRating) {
    std::vector<LevelPlan> plans;
    for (int i = first; i <= last; ++i) {
        LevelPlan plan;
        plan.index = i;
        const float t = last > first ? static_cast<float>(i - first) / static_cast<float>(last - first) : 0;
        plan.rating = Lerp(startRating, endRating, t);
        if (i % 5 == 4) {
            plan.kind = PlannedKind::Boss;
            plan.rating += 0.4f;
        } else if (i % 10 == 7) {
            plan.kind = PlannedKind::Bonus;
            plan.rating = 1.0f;
        } else if (i % 5 == 0) {
            plan.rating -= 0.4f;  // a breather after a boss
        }
        if (i % 10 == 2) plan.unlock = {GameCurrencyType::RewardedAds, 1};
        if (i % 10 == 8) plan.unlock = {GameCurrencyType::Gold, 500 + (i / 10) * 250};
        plan.startWeapon = i >= 10 && plan.kind != PlannedKind::Bonus;
        plans.push_back(plan);
    }
    return plans;
}

Level DraftLevel(const LevelPlan& plan, GeneratorRandom& random) {
    const float k = std::clamp(plan.rating / 10.0f, 0.0f, 1.0f);
    Level level;
    level.PrefabId = "level";
    level.UnlockCost = plan.unlock;
    level.StartPoint = static_cast<float>(random.Range(5 + plan.index / 25, 12 + plan.index / 12));
    level.Towers.push_back(HomeTower());
    level.Rewards = {{GameCurrencyType::Gold, 50 + 10 * plan.index}};

    if (plan.kind == PlannedKind::Bonus) {
        level.Target = LevelTarget::Ally | LevelTarget::Treasure;
        level.HasStartWeapon = false;
        const int towers = random.Range(1, 3);
        for (int t = 0; t < towers; ++t) level.Towers.push_back(DrawBonusTower(random.Range(2, 4), random));
        level.Rewards = {{GameCurrencyType::Gold, 300 + 10 * plan.index},
                         {GameCurrencyType::Diamond, 5 + plan.index / 10}};
        return level;
    }

    const bool allies = random.Chance(0.3f);
    const bool treasure = random.Chance(0.25f);
    float power = level.StartPoint;
    const int towers = k < 0.35f ? 1 : (random.Chance(0.5f) ? 2 : 1);
    for (int t = 0; t < towers; ++t) {
        const int floors = random.Range(2, k > 0.55f ? 5 : 4);
        level.Towers.push_back(DrawTower(floors, power, k, allies, treasure, random));
    }
    LevelTarget target = LevelTarget::Enemy;
    for (const InteractObj* obj : level.AllObjs()) {
        if (obj->Type == InteractObjType::Ally) target = target | LevelTarget::Ally;
        if (obj->Type == InteractObjType::Treasure) target = target | LevelTarget::Treasure;
    }
    level.Target = target;
    if (plan.kind == PlannedKind::Boss) {
        level.boss.hasBoss = true;
        const float boss =
            std::max(1.0f, std::floor(power * random.Fraction(Lerp(0.45f, 0.8f, k), Lerp(0.7f, 0.96f, k))));
        level.boss.bossObj =
            Obj(plan.index % 10 == 4 ? "boss_1" : "boss_2", InteractObjType::Boss, GamePointMath::Sub, boss);
    }
    level.HasStartWeapon = plan.startWeapon;
    if (plan.startWeapon) {
        level.StartWeapon1Point = {GamePointMath::Add, std::max(2.0f, std::floor(level.StartPoint * 0.5f))};
        level.StartWeapon2Point = {GamePointMath::Mul, 2};
    }
    return level;
}

std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, const GenerateOptions& options) {
    GeneratorRandom random(Mix(options.seed * 0x100000001B3ull + static_cast<uint64_t>(plan.index)));
    std::optional<GeneratedLevel> best;
    float bestDistance = 0;
    for (int attempt = 1; attempt <= options.maxAttempts; ++attempt) {
        Level level = DraftLevel(plan, random);
        LevelSolution solution = SolveLevel(level);
        if (!solution.solvable || solution.gaveUp ||
            static_cast<int>(solution.drops.size()) > options.maxDrops)
            continue;
        const LevelDifficulty difficulty = RateSolution(level, solution);
        const float distance = std::abs(difficulty.rating - plan.rating);
        if (best && distance >= bestDistance) continue;
        if (options.accept && !options.accept(level, solution)) continue;
        best = GeneratedLevel{std::move(level), difficulty, std::move(solution), attempt};
        bestDistance = distance;
        if (distance <= options.tolerance) break;
    }
    if (best) best->attempts = std::min(best->attempts, options.maxAttempts);
    return best;
}

}  // namespace ps
