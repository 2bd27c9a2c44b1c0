#include "model/level_variety.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "level_fixtures.h"
#include "model/level_features.h"

namespace {

bool Mentions(const VarietyReport& report, const std::string& text) {
    return std::any_of(report.problems.begin(), report.problems.end(),
                       [&](const VarietyProblem& p) { return p.what.find(text) != std::string::npos; });
}

Level Themed(Level level, const std::string& theme) {
    level.PrefabId = theme;
    return level;
}

// A level of one enemy tower whose floor holds `obj` in front of an enemy (met first).
Level WithObject(const InteractObj& obj, float enemy = 3) {
    return LevelOf(10, {TowerOf({FloorOf({Enemy(enemy), obj})})});
}

TEST(LevelFeatures, NamesWhatALevelUsesBeyondThePlainBattle) {
    Floor keyFloor = FloorOf({Key()});
    keyFloor.weaponBonus = {Obj(InteractObjType::Weapon, GamePointMath::Mul, 2)};
    Floor big = FloorOf({Enemy(2)}, {FloorOf({Obj(InteractObjType::Trap, GamePointMath::Sqrt)})});
    big.RequiredFloorIndex = {0};
    Tower wide = TowerOf({keyFloor, Gated(FloorOf({Enemy(4), Potion(GamePointMath::Pow3)}))});
    wide.PrefabId = "wide_tower";
    Level level = LevelOf(5, {wide, TowerOf({FloorOf({Enemy(1)}), big}), TowerOf({FloorOf({Enemy(3)})})});
    level.PrefabId = "level_dusk";
    level.StartWeapon2Point = {GamePointMath::Log, 0};  // offers are not counted
    const LevelFeatures f = FeaturesOf(level);
    EXPECT_EQ(f.Names(),
              (std::vector<std::string>{"trap", "potion", "\u00D7", "key & gate", "\u221A", "weapon bonus",
                                        "x\u00B3", "floor children", "required floors", "3 enemy towers",
                                        "wide_tower", "level_dusk"}));
    EXPECT_FALSE(f.Has(Mechanic::Log)) << "start-weapon offers are not counted";
}

TEST(LevelFeatures, APlainLevelHasNoneAndAKeyNeedsAGate) {
    EXPECT_TRUE(FeaturesOf(LevelOf(5, {TowerOf({FloorOf({Enemy(2)})}), TowerOf({FloorOf({Enemy(3)})})}))
                    .Names()
                    .empty());
    const LevelFeatures keyOnly = FeaturesOf(LevelOf(5, {TowerOf({FloorOf({Key(), Enemy(2)})})}));
    EXPECT_FALSE(keyOnly.Has(Mechanic::KeyGate));
    EXPECT_EQ(keyOnly.Names(), std::vector<std::string>{"1 enemy tower"});
}

TEST(LevelVariety, TooFewFeaturesInTenLevelsAreNamedByTheirWindow) {
    std::vector<Level> levels;
    levels.reserve(12);
    for (int i = 0; i < 12; ++i)
        levels.push_back(LevelOf(5.0f + static_cast<float>(i),
                                 {TowerOf({FloorOf({Enemy(2)})}), TowerOf({FloorOf({Enemy(3)})})}));
    const VarietyReport report = CheckVariety(levels, 0, {.minFeatures = 1});
    EXPECT_TRUE(Mentions(report, "levels 0-9 have 0 features beyond the plain ones, at least 1 are wanted"));
    EXPECT_TRUE(Mentions(report, "levels 2-11 have 0 features"));
    ASSERT_EQ(report.windows.size(), 2u);
    EXPECT_EQ(report.windows[1].first, 10);
    EXPECT_EQ(report.windows[1].last, 11);
}

TEST(LevelVariety, TheSamePuzzleTwiceIsFoundWhateverItsLook) {
    std::vector<Level> levels{WithObject(Potion(GamePointMath::Add, 4)),
                              WithObject(Potion(GamePointMath::Add, 4))};
    levels[1].PrefabId = "level_winter";
    levels[1].Towers[1].PrefabId = "wide_tower";
    const VarietyReport report = CheckVariety(levels, 1, {.minFeatures = 0, .minThemeRun = 1});
    EXPECT_TRUE(Mentions(report, "level 1 has the layout and numbers of level 0"));
    levels[1].Towers[1].Floors[0].Objs[1].GamePoint.Point = 5;
    EXPECT_FALSE(Mentions(CheckVariety(levels, 1, {.minFeatures = 0, .minThemeRun = 1}), "layout"));
}

TEST(LevelVariety, ThemesComeInRunsOfSeveralLevels) {
    std::vector<Level> levels;
    for (const char* theme :
         {"level", "level", "level", "level_dusk", "level", "level", "level", "level_winter"})
        levels.push_back(
            Themed(WithObject(Potion(GamePointMath::Add, static_cast<float>(levels.size() + 2))), theme));
    const VarietyReport report = CheckVariety(levels, 0, {.minFeatures = 0});
    EXPECT_TRUE(Mentions(report, "levels 3-3 (theme \"level_dusk\") are a run of 1, at least 3 are wanted"));
    EXPECT_FALSE(Mentions(report, "level_winter")) << "the last run may be cut short";
    EXPECT_TRUE(Mentions(CheckVariety(levels, 0, {.minFeatures = 0, .minThemeRun = 1, .maxThemeRun = 2}),
                         "levels 0-2 (theme \"level\") are a run of 3, at most 2 are wanted"));
}

TEST(LevelVariety, MechanicsComeOneAtATimeEachTaughtByItsFirstLevel) {
    const InteractObj root = Obj(InteractObjType::Trap, GamePointMath::Sqrt);
    const InteractObj square = Potion(GamePointMath::Pow2);
    struct Case {
        const char* name;
        std::vector<Level> levels;
        const char* problem;  // nullptr: none
    };
    Level both = LevelOf(20, {TowerOf({FloorOf({Enemy(3), root, square})})});
    // The root stands alone in the last tower: killing the enemy wins before it.
    const Level skipped = LevelOf(20, {TowerOf({FloorOf({Enemy(3)}), FloorOf({root})})});
    const InteractObj cut = Obj(InteractObjType::Trap, GamePointMath::Sub, 2);
    Level boss = WithObject(root);
    boss.boss.hasBoss = true;
    boss.boss.bossObj = Obj(InteractObjType::Boss, GamePointMath::Sub, 4);
    const std::vector<Case> cases{
        {"one at a time, met on the way",
         {WithObject(cut, 1), WithObject(root, 2), WithObject(Potion(GamePointMath::Add, 2), 2),
          WithObject(square, 2)},
         nullptr},
        {"several at once", {both}, "level 0 introduces trap, potion, x\u00B2, \u221A at once"},
        {"on a boss level", {boss}, "level 0 introduces trap, \u221A on a boss level"},
        {"avoidable",
         {WithObject(cut, 1), skipped},
         "level 1 introduces \u221A but its shortest win does not use it"},
    };
    for (const Case& c : cases) {
        const VarietyReport report = CheckVariety(c.levels, 0, {.minFeatures = 0, .minThemeRun = 1});
        if (!c.problem) {
            EXPECT_TRUE(report.problems.empty()) << c.name << ": " << report.problems.front().what;
        } else {
            EXPECT_TRUE(Mentions(report, c.problem)) << c.name;
        }
    }
    EXPECT_EQ(CheckVariety(cases[0].levels, 0).introducedAt[static_cast<size_t>(Mechanic::Pow2)], 3);
}

}  // namespace
