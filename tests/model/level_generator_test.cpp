#include "model/level_generator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/documents.h"
#include "model/level_features.h"
#include "support/assets_dir.h"

using namespace ps;

namespace {

const GeneratorKit& Kit() {
    static const GeneratorKit kit = [] {
        std::ifstream in(ps::test::AssetsDir() / "templates" / "generator.json");
        std::stringstream text;
        text << in.rdbuf();
        return ReadGeneratorKit(text.str());
    }();
    return kit;
}

TEST(LevelGenerator, PlansKeepTheCatalogsRhythmAndTeachOneMechanicAtATime) {
    const std::vector<LevelPlan> plans = PlanLevels(46, 299, 6.0f, 9.6f, Kit(), 2026);
    ASSERT_EQ(plans.size(), 254u);
    std::bitset<kMechanicCount> taught;
    std::vector<int> themeRuns{1};
    for (size_t i = 0; i < plans.size(); ++i) {
        const LevelPlan& p = plans[i];
        EXPECT_EQ(p.kind == PlannedKind::Boss, p.index % 5 == 4) << p.index;
        EXPECT_EQ(p.kind == PlannedKind::Bonus, p.index % 10 == 7) << p.index;
        EXPECT_EQ(p.unlock.Type != Data::Config::GameCurrencyType::Free,
                  p.index % 10 == 2 || p.index % 10 == 8);
        EXPECT_EQ(p.startWeapon, p.kind != PlannedKind::Bonus);
        if (p.teach) {
            EXPECT_NE(p.kind, PlannedKind::Boss) << p.index;
            EXPECT_FALSE(taught.test(static_cast<size_t>(*p.teach))) << p.index;
            taught.set(static_cast<size_t>(*p.teach));
        }
        EXPECT_EQ(p.allowed, taught) << p.index;
        EXPECT_EQ(p.mechanics & ~taught, std::bitset<kMechanicCount>{})
            << "only what was taught, level " << p.index;
        EXPECT_EQ(p.towers.size(), p.looks.size());
        EXPECT_TRUE(p.towers.size() >= 1 && p.towers.size() <= 3) << p.index;
        if (i > 0 && p.theme == plans[i - 1].theme)
            ++themeRuns.back();
        else if (i > 0)
            themeRuns.push_back(1);
    }
    EXPECT_TRUE(taught.all()) << "every mechanic is taught";
    themeRuns.pop_back();  // the last run may be cut short by the end
    for (int run : themeRuns) EXPECT_TRUE(run >= 4 && run <= 7) << run;
    EXPECT_LT(plans[1].rating, plans[250].rating);
    EXPECT_GT(plans.back().rating, 9.0f) << "the curve climbs to the top of the scale";
}

TEST(LevelGenerator, LevelsHoldTheirPlanAreWonAndTheSameSeedGivesTheSameLevels) {
    const auto draw = [](uint64_t seed) {
        Data::Config::GameData data;
        for (const LevelPlan& plan : PlanLevels(46, 299, 6.0f, 9.6f, Kit(), seed)) {
            if (plan.index > 64 && plan.index % 40 != 0) continue;  // the teaching start and a few later ones
            const std::optional<GeneratedLevel> made = GenerateLevel(plan, Kit(), {.seed = seed});
            EXPECT_TRUE(made.has_value()) << "level " << plan.index;
            if (!made) continue;
            EXPECT_EQ(PlanMismatch(plan, made->level, made->solution), "") << "level " << plan.index;
            const PlayResult replay =
                PlayLevel(made->level, made->solution.startWeapon, made->solution.drops);
            EXPECT_EQ(replay.outcome, PlayOutcome::Won) << "level " << plan.index;
            EXPECT_EQ(made->level.boss.hasBoss, plan.kind == PlannedKind::Boss);
            EXPECT_EQ(made->level.IsBonus(), plan.kind == PlannedKind::Bonus);
            EXPECT_EQ(made->level.PrefabId, Kit().themes[static_cast<size_t>(plan.theme)]);
            EXPECT_EQ(made->level.Towers.size(), plan.towers.size() + 1) << "level " << plan.index;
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
    const LevelPlan plan = PlanLevels(50, 50, 5, 5, Kit(), 1).front();
    int asked = 0;
    const auto made = GenerateLevel(
        plan, Kit(),
        {.seed = 3, .maxAttempts = 5, .accept = [&](const Level&, const LevelSolution&) -> std::string {
             ++asked;
             return "refused";
         }});
    EXPECT_FALSE(made.has_value());
    EXPECT_GT(asked, 0);
}

}  // namespace
