// The built-in level catalog: it loads through the game's readers, links, covers every rule of the
// game, fits the templates, and every level is won by its recorded solution.
#include <gtest/gtest.h>
#include "build_info.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/catalog_files.h"
#include "model/level_rules_solver.h"
#include "model/level_solution_file.h"
#include "platform/files/data_dir.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "support/read_all.h"

using namespace ps;

namespace {

using Data::Config::GameCurrencyType;

class LevelCatalog : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        assets = new GameDataAssets;
        // The capture has to exist before the load, since the errors counted two lines below are
        // the ones logged while it is alive.
        ps::log::Capture capture;
        loaded = LoadCatalogFiles(*assets, ps::ResolveAssetsDir() / "catalog");
        errors = capture.Count(ps::log::Level::Error, "");
    }
    static void TearDownTestSuite() {
        delete assets;
        assets = nullptr;
    }
    // Valid only between the suite's set-up and tear-down, because it follows the assets pointer.
    static const std::vector<Level>& Levels() { return assets->gameData.Levels; }

    /// Ids of a template file ({"<member>": [{"Id": ...}, ...]}) with their slot counts (floors only).
    static std::map<std::string, int> TemplateIds(const char* file, const char* member) {
        const auto doc = ps::json::Parse(test::ReadAll(ps::ResolveAssetsDir() / "templates" / file));
        std::map<std::string, int> ids;
        for (const auto& t : doc.at(member)) ids[t.at("Id").get<std::string>()] = t.value("slots", 3);
        return ids;
    }

    static inline GameDataAssets* assets = nullptr;
    static inline bool loaded = false;
    static inline int errors = 0;
};

// Calls f with a floor, its tower's index and its parent floor, which is null for a top-level
// floor. A floor comes before its children, and the walk goes one level down only. A tower of two
// floors, the first with one child, gives three calls: first floor, child, second floor.
template <class F>
void ForEachFloor(const Level& level, F f) {
    for (size_t t = 0; t < level.Towers.size(); ++t)
        for (const Floor& floor : level.Towers[t].Floors) {
            f(floor, t, nullptr);
            for (const Floor& child : floor.floorChilds) f(child, t, &floor);
        }
}

TEST_F(LevelCatalog, LoadsAndLinksWithItsBuildVersion) {
    EXPECT_TRUE(loaded);
    EXPECT_EQ(errors, 0);
    // The version in the loaded data must equal the one compiled into the build, so the two have
    // to be changed together.
    EXPECT_EQ(assets->gameData.VersionId, POWERSPIRE_LEVELS_VERSION);
    ASSERT_GE(Levels().size(), 45u);
    EXPECT_EQ(FindLinkProblem(Levels()), "");
    EXPECT_FALSE(assets->gameData.luckyWheelData.empty());
}

// Walks the entire catalog first, collecting the values in use in sets and the features seen in
// flags, and checks them only at the end. No single level has to show everything; a feature fails
// only when no level has it.
TEST_F(LevelCatalog, CoversEveryRuleOfTheGame) {
    std::set<InteractObjType> types;
    std::set<GamePointMath> maths;
    std::set<int32_t> targets;
    std::set<GameCurrencyType> unlocks;
    bool boss = false, gateWithKey = false, childFloors = false, bonus = false, startWeapon = false;
    bool returnable = false, stays = false, weaponBonus = false, oneTower = false, manyTowers = false;
    for (const Level& level : Levels()) {
        targets.insert(static_cast<int32_t>(level.Target));
        unlocks.insert(level.UnlockCost.Type);
        bonus |= level.IsBonus();
        oneTower |= level.Towers.size() == 1;
        manyTowers |= level.Towers.size() >= 4;
        // The start weapon points count only when the level has a start weapon, so values in
        // unused fields cannot pass for coverage.
        if (level.HasStartWeapon) {
            startWeapon = true;
            maths.insert(level.StartWeapon1Point.Math);
            maths.insert(level.StartWeapon2Point.Math);
        }
        if (level.boss.hasBoss) {
            boss = true;
            types.insert(level.boss.bossObj.Type);
            maths.insert(level.boss.bossObj.GamePoint.Math);
        }
        // Made anew for each level and keyed by tower index, so a gate is matched only with a key
        // in the same tower of the same level. A gate in tower 1 with a key in tower 2 does not
        // set gateWithKey.
        std::set<size_t> gatedTowers, keyTowers;
        ForEachFloor(level, [&](const Floor& floor, size_t tower, const Floor* parent) {
            childFloors |= parent != nullptr;
            returnable |= floor.Returnable;
            // base_floor is left out, so the flag needs some other floor that stays after it is
            // cleared.
            stays |= !floor.DestroyAfterClear && floor.PrefabId != "base_floor";
            weaponBonus |= !floor.weaponBonus.empty();
            if (floor.hasGate) gatedTowers.insert(tower);
            // Pointers let both lists go through the same loop without being copied.
            for (const auto* list : {&floor.Objs, &floor.weaponBonus})
                for (const InteractObj& obj : *list) {
                    types.insert(obj.Type);
                    maths.insert(obj.GamePoint.Math);
                    if (obj.Type == InteractObjType::Key) keyTowers.insert(tower);
                }
        });
        for (size_t t : gatedTowers) gateWithKey |= keyTowers.count(t) > 0;
    }
    // These are exact counts of distinct values. A catalog that starts using a new object type or
    // operation fails here until the number is raised.
    EXPECT_EQ(types.size(), 8u);
    EXPECT_EQ(maths.size(), 9u);
    EXPECT_EQ(targets, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(unlocks.count(GameCurrencyType::Gold) && unlocks.count(GameCurrencyType::RewardedAds));
    EXPECT_TRUE(boss && gateWithKey && childFloors && bonus && startWeapon);
    EXPECT_TRUE(returnable && stays && weaponBonus && oneTower && manyTowers);
}

TEST_F(LevelCatalog, FitsTheTemplatesAndTheRulesOfTheBuilders) {
    const auto floors = TemplateIds("floors.json", "floors");
    const auto towers = TemplateIds("towers.json", "towers");
    const auto levels = TemplateIds("levels.json", "levels");
    const auto objects = TemplateIds("interactables.json", "interactables");
    for (const Level& level : Levels()) {
        // The levels lie next to each other in a vector and level refers to an element of it, so
        // the address difference is its zero-based index: the third level is reported as level 2.
        const std::string at = "level " + std::to_string(&level - Levels().data());
        EXPECT_TRUE(levels.count(level.PrefabId)) << at << " " << level.PrefabId;
        // These two asserts come before the indexing of the first tower and floor below. A failure
        // ends the whole test, leaving later levels unchecked.
        ASSERT_FALSE(level.Towers.empty()) << at;
        ASSERT_FALSE(level.Towers[0].Floors.empty()) << at;
        // Slots are counted from zero, so slot 2 needs at least 3 of them. An unknown prefab
        // counts as 0 and fails the check, where a bare at() would throw.
        EXPECT_GE(floors.count(level.Towers[0].Floors[0].PrefabId)
                      ? floors.at(level.Towers[0].Floors[0].PrefabId)
                      : 0,
                  3)
            << at << ": the hero stands in slot 2 of the first floor";
        if (level.boss.hasBoss) {
            EXPECT_TRUE(objects.count(level.boss.bossObj.PrefabId)) << at;
            EXPECT_EQ(level.boss.bossObj.Type, InteractObjType::Boss) << at;
            EXPECT_GE(level.Towers.size(), 2u) << at << ": a boss needs an enemy tower to be passed";
        }
        for (const Tower& tower : level.Towers) {
            EXPECT_TRUE(towers.count(tower.PrefabId)) << at << " " << tower.PrefabId;
            EXPECT_FALSE(tower.Floors.empty()) << at;
        }
        ForEachFloor(level, [&](const Floor& floor, size_t, const Floor* parent) {
            // Inside the lambda a failed assert leaves only this call. The floor is skipped before
            // at() could throw on its id, and the walk goes on with the next floor.
            ASSERT_TRUE(floors.count(floor.PrefabId)) << at << " " << floor.PrefabId;
            // Only Objs has to fit the slots; the weaponBonus objects are not counted against
            // them.
            EXPECT_LE(floor.Objs.size(), static_cast<size_t>(floors.at(floor.PrefabId)))
                << at << " " << floor.PrefabId;
            for (const auto* list : {&floor.Objs, &floor.weaponBonus})
                for (const InteractObj& obj : *list) {
                    EXPECT_TRUE(objects.count(obj.PrefabId)) << at << " " << obj.PrefabId;
                    // A value of 2.5 would be compared with its rounded 3 and fail.
                    EXPECT_EQ(obj.GamePoint.Point, std::round(obj.GamePoint.Point))
                        << at << ": numbers read as whole numbers";
                }
            // The collapse slides top-level floors only: side floors and the floors they hang on stay.
            if (parent) {
                EXPECT_FALSE(floor.DestroyAfterClear || parent->DestroyAfterClear) << at;
                EXPECT_FALSE(floor.hasGate) << at << ": keys open top-level gates only";
            }
        });
    }
}

TEST_F(LevelCatalog, FreeStartChallengeBossesAndRisingRewards) {
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Levels()[i].UnlockCost.Type, GameCurrencyType::Free) << i;
    ASSERT_FALSE(assets->challengeData.items.empty());
    for (const auto& item : assets->challengeData.items) {
        // The cast turns a negative level into a huge number, so this one comparison covers both
        // ends of the range before the level is used as an index.
        ASSERT_LT(static_cast<size_t>(item.level), Levels().size());
        EXPECT_TRUE(Levels()[item.level].boss.hasBoss) << "challenge level " << item.level;
    }
    // Holds the gold of the last level that is not a bonus. Amounts of 50, then a bonus of 200,
    // then 60 pass, because the bonus is skipped before it is stored; equal neighbours pass too.
    int32_t gold = 0;
    for (const Level& level : Levels()) {
        ASSERT_FALSE(level.Rewards.empty());
        EXPECT_EQ(level.Rewards[0].Type, GameCurrencyType::Gold);
        if (level.IsBonus()) continue;  // bonus levels pay extra
        EXPECT_GE(level.Rewards[0].Amount, gold) << "level " << (&level - Levels().data());
        gold = level.Rewards[0].Amount;
    }
    // By now gold is the reward of the last level that is not a bonus, which is also the highest
    // of them.
    EXPECT_GE(gold, 500);
}

TEST_F(LevelCatalog, EveryLevelIsSolvableAndWonByItsRecordedSolution) {
    const auto dir = ps::ResolveAssetsDir() / "solutions";
    for (size_t i = 0; i < Levels().size(); ++i) {
        const Level& level = Levels()[i];
        const LevelSolution solved = SolveLevel(level);
        EXPECT_TRUE(solved.solvable) << "level " << i << " " << solved.error;
        EXPECT_EQ(solved.stuckStates, 0u) << "level " << i << " can leave the game unable to go on";
        EXPECT_TRUE(solved.winsWithoutPick)
            << "level " << i << " needs a start weapon, an advertisement, to be won";

        const auto path = dir / SolutionFileName(static_cast<int32_t>(i));
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const RecordedSolution recorded = ReadRecordedSolution(test::ReadAll(path));
        EXPECT_EQ(recorded.level, static_cast<int32_t>(i));
        EXPECT_EQ(recorded.unlock, level.UnlockCost.Type != GameCurrencyType::Free) << "level " << i;
        const PlayResult played = PlayLevel(level, recorded.startWeapon, recorded.drops);
        EXPECT_EQ(played.outcome, PlayOutcome::Won) << "level " << i << " " << played.error;
        EXPECT_EQ(played.dropsPlayed, recorded.drops.size()) << "level " << i;
        EXPECT_EQ(played.powerAfter, recorded.powerAfter) << "level " << i;
    }
}

}  // namespace
