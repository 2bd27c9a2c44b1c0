/*
 * Tests level generation in its two stages: PlanLevels lays out kind, price and rating for a range
 * of indices, and GenerateLevel turns one plan and a seed into a level with its solution.
 * Generated levels are replayed through PlayLevel, so the solution is confirmed by the rules and
 * not taken on its word.
 */
#include "model/level_generator.h"

#include <gtest/gtest.h>

#include "model/documents.h"

using namespace ps;

namespace {

TEST(LevelGenerator, PlansKeepTheCatalogsRhythmOnARisingCurve) {
    // Both ends are included, so 46 to 69 gives 24 plans.
    const std::vector<LevelPlan> plans = PlanLevels(46, 69, 5.0f, 8.0f);
    ASSERT_EQ(plans.size(), 24u);
    for (const LevelPlan& p : plans) {
        EXPECT_EQ(p.kind == PlannedKind::Boss, p.index % 5 == 4) << p.index;
        EXPECT_EQ(p.kind == PlannedKind::Bonus, p.index % 10 == 7) << p.index;
        EXPECT_EQ(p.unlock.Type != Data::Config::GameCurrencyType::Free,
                  p.index % 10 == 2 || p.index % 10 == 8);
        EXPECT_EQ(p.startWeapon, p.kind != PlannedKind::Bonus);
    }
    EXPECT_FLOAT_EQ(plans.front().rating, 5.0f);
    EXPECT_LT(plans[1].rating, plans[22].rating);
}

TEST(LevelGenerator, EveryLevelIsWonAndTheSameSeedGivesTheSameLevels) {
    // Returns the levels as text, which reduces the comparison of two runs to comparing strings.
    const auto draw = [](uint64_t seed) {
        Data::Config::GameData data;
        for (const LevelPlan& plan : PlanLevels(46, 60, 5.0f, 7.0f)) {
            const std::optional<GeneratedLevel> made = GenerateLevel(plan, {.seed = seed});
            EXPECT_TRUE(made.has_value()) << "level " << plan.index;
            // An ASSERT cannot be used in a lambda that returns a value, so a missing level is
            // recorded above and skipped here before it is dereferenced.
            if (!made) continue;
            EXPECT_TRUE(made->solution.solvable);
            const PlayResult replay =
                PlayLevel(made->level, made->solution.startWeapon, made->solution.drops);
            EXPECT_EQ(replay.outcome, PlayOutcome::Won) << "level " << plan.index;
            EXPECT_EQ(made->level.boss.hasBoss, plan.kind == PlannedKind::Boss);
            EXPECT_EQ(made->level.IsBonus(), plan.kind == PlannedKind::Bonus);
            EXPECT_EQ(made->level.Towers.front().Floors.front().PrefabId, "base_floor")
                << "the hero starts at home";
            data.Levels.push_back(made->level);
        }
        return Data::Config::WriteGameData(data);
    };
    const std::string once = draw(11);
    EXPECT_EQ(draw(11), once);
    EXPECT_NE(draw(12), once);
}

TEST(LevelGenerator, ACheckThatRefusesEveryCandidateLeavesNoLevel) {
    const LevelPlan plan = PlanLevels(50, 50, 5, 5).front();
    int asked = 0;
    const auto made =
        GenerateLevel(plan, {.seed = 3, .maxAttempts = 5, .accept = [&](const Level&, const LevelSolution&) {
                                 // Counts the calls, since an empty result alone could also mean
                                 // that no candidate ever reached the check.
                                 ++asked;
                                 return false;
                             }});
    EXPECT_FALSE(made.has_value());
    EXPECT_GT(asked, 0);
}

}  // namespace
