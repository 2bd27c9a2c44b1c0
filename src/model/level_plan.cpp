#include "model/level_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/generator_random.h"
#include "platform/base/math.h"

namespace ps {

namespace {

using Data::Config::GameCurrencyType;

constexpr uint64_t kPlanStream = 0x706C616E5F6C7673ull;
constexpr int kTeachEvery = 2;  // levels from one new mechanic to the next

// Mechanics a bonus level can carry: only allies and chests stand there.
bool BonusMechanic(Mechanic m) {
    return m == Mechanic::Ally || m == Mechanic::Treasure;
}

// Which of `options` was used longest ago (ties to the earlier option).
template <class T, size_t N>
T LeastRecent(const std::array<T, N>& options, const std::array<int, N>& lastUsed, GeneratorRandom& random) {
    int best = std::numeric_limits<int>::max();
    std::vector<size_t> ties;
    for (size_t i = 0; i < N; ++i) {
        if (lastUsed[i] < best) {
            best = lastUsed[i];
            ties = {i};
        } else if (lastUsed[i] == best) {
            ties.push_back(i);
        }
    }
    return options[random.Pick(ties)];
}

class Planner {
  public:
    Planner(const GeneratorKit& k, uint64_t seed) : kit(k), random(MixSeed(seed ^ kPlanStream)) {
        lastMechanic.fill(std::numeric_limits<int>::min());
        lastCount.fill(std::numeric_limits<int>::min());
        lastKind.fill(std::numeric_limits<int>::min());
    }

    LevelPlan Plan(int i, float line) {
        LevelPlan plan;
        plan.index = i;
        plan.rating = line;
        if (i % 5 == 4) {
            plan.kind = PlannedKind::Boss;
            plan.rating += 0.4f;
            plan.boss = bossTurn++;
        } else if (i % 10 == 7) {
            plan.kind = PlannedKind::Bonus;
            plan.rating = 1.0f;
        } else if (i % 5 == 0) {
            plan.rating -= 0.4f;  // a breather after a boss
        }
        if (i % 10 == 2) plan.unlock = {GameCurrencyType::RewardedAds, 1};
        if (i % 10 == 8) plan.unlock = {GameCurrencyType::Gold, 500 + (i / 10) * 250};
        plan.startWeapon = i >= 10 && plan.kind != PlannedKind::Bonus;
        plan.theme = Theme();
        Mechanics(plan);
        Towers(plan);
        plan.allowed = known;
        for (int m = 0; m < kMechanicCount; ++m)
            if (plan.mechanics.test(static_cast<size_t>(m))) lastMechanic[static_cast<size_t>(m)] = i;
        return plan;
    }

  private:
    // Themes come in runs of four to seven levels, each run another theme than the last.
    int Theme() {
        const int themes = static_cast<int>(kit.themes.size());
        if (runLeft == 0) {
            if (themes > 1 && started) theme = (theme + random.Range(1, themes)) % themes;
            started = true;
            runLeft = random.Range(4, 8);
        }
        --runLeft;
        return theme;
    }

    // The next mechanic to teach, when `plan` can teach it.
    bool Teach(LevelPlan& plan) {
        if (next >= kMechanicCount || plan.kind == PlannedKind::Boss) return false;
        if (plan.index - lastTeach < kTeachEvery) return false;
        const Mechanic m = static_cast<Mechanic>(next);
        if (plan.kind == PlannedKind::Bonus && !BonusMechanic(m)) return false;
        plan.teach = m;
        plan.mechanics.set(static_cast<size_t>(m));
        // Required floors stand in big towers, which are taught before them.
        if (m == Mechanic::RequiredFloors) plan.mechanics.set(static_cast<size_t>(Mechanic::FloorChildren));
        known.set(static_cast<size_t>(m));
        lastTeach = plan.index;
        ++next;
        if (plan.kind == PlannedKind::Normal) plan.rating = std::max(3.0f, plan.rating - 1.2f);
        return true;
    }

    void Mechanics(LevelPlan& plan) {
        if (Teach(plan)) return;
        std::vector<Mechanic> pool;
        for (int m = 0; m < kMechanicCount; ++m)
            if (known.test(static_cast<size_t>(m)) &&
                (plan.kind != PlannedKind::Bonus || BonusMechanic(static_cast<Mechanic>(m))))
                pool.push_back(static_cast<Mechanic>(m));
        if (pool.empty()) return;
        // The least recently used first, ties in a random order.
        random.Shuffle(pool);
        std::stable_sort(pool.begin(), pool.end(), [&](Mechanic a, Mechanic b) {
            return lastMechanic[static_cast<size_t>(a)] < lastMechanic[static_cast<size_t>(b)];
        });
        const float hard = std::clamp((plan.rating - 4.0f) / 5.0f, 0.0f, 1.0f);
        int count = 1 + static_cast<int>(std::lround(3 * hard)) + (plan.kind == PlannedKind::Boss ? 1 : 0);
        if (plan.kind == PlannedKind::Bonus) count = static_cast<int>(pool.size());
        // A square and a cube do not go together: after either the power is too big for the other.
        bool power = false;
        for (size_t n = 0; n < pool.size() && static_cast<int>(plan.mechanics.count()) < count; ++n) {
            const Mechanic m = pool[n];
            const bool raises = m == Mechanic::Pow2 || m == Mechanic::Pow3;
            if (raises && power) continue;
            power = power || raises;
            plan.mechanics.set(static_cast<size_t>(m));
        }
        // Required floors stand in big towers.
        if (plan.mechanics.test(static_cast<size_t>(Mechanic::RequiredFloors)))
            plan.mechanics.set(static_cast<size_t>(Mechanic::FloorChildren));
    }

    bool Has(const LevelPlan& plan, Mechanic m) const { return plan.mechanics.test(static_cast<size_t>(m)); }

    void Towers(LevelPlan& plan) {
        const bool big = Has(plan, Mechanic::FloorChildren);
        // Keys, weapon bonuses and returnable floors stand in a tower that is not big.
        const bool needsOther = Has(plan, Mechanic::KeyGate) || Has(plan, Mechanic::WeaponBonus) ||
                                Has(plan, Mechanic::Returnable);
        int count = 1;
        if (!plan.teach) {
            static constexpr std::array<int, 3> kCounts{1, 2, 3};
            count = plan.rating < 5.0f ? 1 + (random.Chance(0.5f) ? 1 : 0)
                                       : LeastRecent(kCounts, lastCount, random);
            lastCount[static_cast<size_t>(count - 1)] = plan.index;
        }
        if (big && needsOther) count = std::max(count, 2);
        static constexpr std::array<TowerKind, 3> kKinds{TowerKind::Plain, TowerKind::Wide, TowerKind::Grand};
        for (int t = 0; t < count; ++t) {
            TowerKind kind = TowerKind::Plain;
            if (!plan.teach || random.Chance(0.5f)) kind = LeastRecent(kKinds, lastKind, random);
            lastKind[static_cast<size_t>(kind)] = plan.index * 4 + t;
            plan.towers.push_back(kind);
            plan.looks.push_back(random.Range(0, 1 << 16));
        }
        // A big tower is wide: beside the hero's tower at the start its numbers would be small, so
        // it stands further right when there are more towers.
        if (big && plan.kind != PlannedKind::Bonus)
            plan.towers[static_cast<size_t>(count > 1 ? random.Range(1, count) : 0)] = TowerKind::Big;
        if (big && needsOther && std::all_of(plan.towers.begin(), plan.towers.end(), [](TowerKind k) {
                return k == TowerKind::Big;
            }))
            plan.towers.front() = TowerKind::Plain;
    }

    const GeneratorKit& kit;
    GeneratorRandom random;
    std::bitset<kMechanicCount> known;
    int next = 0;
    int lastTeach = std::numeric_limits<int>::min() / 2;
    std::array<int, kMechanicCount> lastMechanic{};
    std::array<int, 3> lastCount{};
    std::array<int, 3> lastKind{};
    int bossTurn = 0;
    int theme = 0;
    int runLeft = 0;
    bool started = false;
};

}  // namespace

std::vector<LevelPlan> PlanLevels(int first, int last, float startRating, float endRating,
                                  const GeneratorKit& kit, uint64_t seed) {
    std::vector<LevelPlan> plans;
    Planner planner(kit, seed);
    for (int i = first; i <= last; ++i) {
        const float t = last > first ? static_cast<float>(i - first) / static_cast<float>(last - first) : 0;
        LevelPlan plan = planner.Plan(i, Lerp(startRating, endRating, t));
        plan.rating = std::min(plan.rating, 9.8f);  // the top of the scale is reached, not passed
        plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace ps
