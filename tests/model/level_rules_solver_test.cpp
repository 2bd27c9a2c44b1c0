#include "model/level_rules_solver.h"

#include <gtest/gtest.h>

#include "level_fixtures.h"
#include "model/level_solution_file.h"
#include "platform/json/json_record.h"

using namespace ps;

namespace {

TEST(LevelRulesSolver, AbsorbsWeakerEnemiesAndDiesOnEqualOrStronger) {
    // The hero grows 5, 7, 13, 25 and at each step just one of the remaining enemies is weaker, so
    // a single order wins.
    const Level level =
        LevelOf(5, {TowerOf({FloorOf({Enemy(2)}), FloorOf({Enemy(6)}), FloorOf({Enemy(12)})})});
    const LevelSolution s = SolveLevel(level);
    ASSERT_TRUE(s.solvable);
    EXPECT_EQ(s.drops, (std::vector<LevelDrop>{At(1, 0), At(1, 1), At(1, 2)}));
    EXPECT_EQ(s.powerAfter, (std::vector<float>{7, 13, 25}));
    EXPECT_EQ(s.winningOrders, 1u);
    EXPECT_EQ(s.stuckStates, 0u);

    // Skips the middle enemy: 7 meets 12 and the level is lost.
    const PlayResult wrong = PlayLevel(level, std::nullopt, {At(1, 0), At(1, 2)});
    EXPECT_EQ(wrong.outcome, PlayOutcome::Lost);
    // 7 against 7 is not stronger: Sub 7 leaves 0.
    const Level even = LevelOf(5, {TowerOf({FloorOf({Enemy(2)}), FloorOf({Enemy(7)})})});
    EXPECT_EQ(PlayLevel(even, std::nullopt, {At(1, 0), At(1, 1)}).outcome, PlayOutcome::Lost);
    EXPECT_FALSE(SolveLevel(even).solvable);
}

TEST(LevelRulesSolver, ChainsAlliesTreasureAndOnlyTheTowersLastWeakerEnemy) {
    // Each case makes the same single drop, on the first floor of tower 1.
    struct Case {
        const char* name;
        Level level;
        float powerAfterOneDrop;
        PlayOutcome outcome;
    };
    const InteractObj chest = Obj(InteractObjType::Treasure, GamePointMath::Add, 100);
    // Objects on a floor are met from the end of the list to its start, so Ally, Enemy(4) means
    // the enemy first. The chest's 100 points are never added: 10 + 4 is 14. In the last two cases
    // 10 + 3 gives 13, which is less than 14 but more than 12, so only the second chain goes on,
    // to 25.
    const Case cases[] = {
        {"enemy then the ally below it",
         LevelOf(10, {TowerOf({FloorOf({Ally(), Enemy(4)}), FloorOf({Enemy(50)})})}, LevelTarget::Ally), 14,
         PlayOutcome::Won},
        {"an ally stops the chain",
         LevelOf(10, {TowerOf({FloorOf({Enemy(4), Ally()}), FloorOf({Enemy(50)})})}, LevelTarget::Ally), 10,
         PlayOutcome::Won},
        {"treasure, then the last enemy", LevelOf(10, {TowerOf({FloorOf({Enemy(4), chest})})}), 14,
         PlayOutcome::Won},
        {"a second enemy waits while another lives",
         LevelOf(10, {TowerOf({FloorOf({Enemy(4), Enemy(3)}), FloorOf({Enemy(1)})})}), 13,
         PlayOutcome::Playing},
        {"the last enemy must be weaker", LevelOf(10, {TowerOf({FloorOf({Enemy(14), Enemy(3)})})}), 13,
         PlayOutcome::Playing},
        {"the last weaker enemy follows", LevelOf(10, {TowerOf({FloorOf({Enemy(12), Enemy(3)})})}), 25,
         PlayOutcome::Won},
    };
    for (const Case& c : cases) {
        const PlayResult r = PlayLevel(c.level, std::nullopt, {At(1, 0)});
        // A refused drop also leaves a power and an outcome behind, so the error is checked first
        // to make a failure readable.
        EXPECT_TRUE(r.error.empty()) << c.name << ": " << r.error;
        EXPECT_EQ(r.power, c.powerAfterOneDrop) << c.name;
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
    }
}

TEST(LevelRulesSolver, GateOpensOnlyAfterTheKeyOfItsTower) {
    const Level level = LevelOf(10, {TowerOf({FloorOf({Key()}), Gated(FloorOf({Enemy(5)}))})});
    const PlayResult early = PlayLevel(level, std::nullopt, {At(1, 1)});
    // Drops are counted from 1 in messages, while towers and floors keep their zero-based indices.
    EXPECT_EQ(early.error, "drop 1 (tower 1 floor 1) is not offered");
    EXPECT_EQ(PlayLevel(level, std::nullopt, {At(1, 0), At(1, 1)}).outcome, PlayOutcome::Won);

    // A key of another tower does not open this gate: the tower can never be cleared.
    const Level apart = LevelOf(10, {TowerOf({FloorOf({Key()}), FloorOf({Enemy(1)})}),
                                     TowerOf({FloorOf({Enemy(2)}), Gated(FloorOf({Enemy(5)}))})});
    const LevelSolution s = SolveLevel(apart);
    EXPECT_FALSE(s.solvable);
    EXPECT_GT(s.stuckStates, 0u);  // everything else met, the gated floor never offered
}

TEST(LevelRulesSolver, LeavingAClearedFloorCollapsesItAndTheHomeTowerGainsItsWeapons) {
    // This floor collapses once it is cleared and left, and its weapon then turns up on a floor
    // added to the home tower.
    Floor first = FloorOf({Enemy(5)});
    first.weaponBonus = {Obj(InteractObjType::Weapon, GamePointMath::Mul, 2)};
    const Level level = LevelOf(6, {TowerOf({first, FloorOf({Enemy(12)}), FloorOf({Enemy(30)})})});

    // Right after the fight the hero still stands on the cleared floor, so nothing has collapsed
    // and there is no added floor to drop on.
    EXPECT_EQ(PlayLevel(level, std::nullopt, {At(1, 0), Added(0, 0)}).error,
              "drop 2 (tower 0 added 0) is not offered");
    // The step home changes no power but makes the floor collapse. The trace is 6 + 5 = 11, 11 at
    // home, 11 x 2 = 22, 22 + 12 = 34 and 34 + 30 = 64. Floors keep their indices after the
    // collapse, so the next enemy is still on floor 1.
    const PlayResult r =
        PlayLevel(level, std::nullopt, {At(1, 0), At(0, 0), Added(0, 0), At(1, 1), At(1, 2)});
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.powerAfter, (std::vector<float>{11, 11, 22, 34, 64}));
    EXPECT_EQ(r.outcome, PlayOutcome::Won);

    const LevelSolution s = SolveLevel(level);
    ASSERT_TRUE(s.solvable);
    EXPECT_EQ(s.drops, (std::vector<LevelDrop>{At(1, 0), At(0, 0), Added(0, 0), At(1, 1), At(1, 2)}));
    // 11 cannot take the second enemy: the way home for the weapon is the only win.
    EXPECT_EQ(s.winningOrders, 1u);
    // The 10 is a cap on how many orders are returned; just one exists here.
    EXPECT_EQ(WinningOrders(level, std::nullopt, 10), (std::vector<std::vector<LevelDrop>>{s.drops}));

    // A floor that stays, or the tower's last standing floor, never collapses: no weapon.
    Floor stays = Staying(first);
    // With the weapon never released, the hero stays at 11 and cannot beat the 12.
    EXPECT_FALSE(
        SolveLevel(LevelOf(6, {TowerOf({stays, FloorOf({Enemy(12)}), FloorOf({Enemy(30)})})})).solvable);
}

TEST(LevelRulesSolver, BigTowerOffersOnlyTheFirstUnfinishedFloorAndItsChildren) {
    // The potion is needed as well as offered: 5 + 4 = 9 would lose to the 12 above, and 9 + 5 =
    // 14 beats it.
    Floor child = Staying(FloorOf({Potion(GamePointMath::Add, 5)}));
    child.location = FloorLocation::Right;
    const Level level = LevelOf(5, {TowerOf({Staying(FloorOf({Enemy(4)}, {child})), FloorOf({Enemy(12)})})});

    // Floor 1 is refused although floor 0 itself is cleared, because the child still holds its
    // potion.
    EXPECT_EQ(PlayLevel(level, std::nullopt, {At(1, 0), At(1, 1)}).error,
              "drop 2 (tower 1 floor 1) is not offered");
    const PlayResult r = PlayLevel(level, std::nullopt, {At(1, 0), AtChild(1, 0, 0), At(1, 1)});
    EXPECT_EQ(r.outcome, PlayOutcome::Won) << r.error;
    EXPECT_EQ(r.power, 26);
}

TEST(LevelRulesSolver, BossFollowsTheLastTowerAndDecidesTheLevel) {
    Level level =
        LevelOf(8, {TowerOf({FloorOf({Enemy(3)})}), TowerOf({FloorOf({Potion(GamePointMath::Mul, 2)})})});
    level.boss.hasBoss = true;
    level.boss.bossObj = Obj(InteractObjType::Boss, GamePointMath::Sub, 21);
    // The boss fight needs no drop of its own; it follows the last tower. 8 + 3 = 11, doubled to
    // 22, beats 21 and ends at 43.
    const PlayResult won = PlayLevel(level, std::nullopt, {At(1, 0), At(2, 0)});
    EXPECT_EQ(won.outcome, PlayOutcome::Won);
    EXPECT_EQ(won.power, 43);

    // One point more makes the fight even at 22, and an even fight is lost.
    level.boss.bossObj.GamePoint.Point = 22;
    EXPECT_EQ(PlayLevel(level, std::nullopt, {At(1, 0), At(2, 0)}).outcome, PlayOutcome::Lost);
    EXPECT_FALSE(SolveLevel(level).solvable);
}

TEST(LevelRulesSolver, FlowsTheGameCannotFinishAreStuck) {
    // All towers passed, no boss, an enemy left on a child floor of the top floor.
    Floor child = Staying(FloorOf({Enemy(1)}));
    const Level stranded =
        LevelOf(5, {TowerOf({Staying(FloorOf({Enemy(1)})), Staying(FloorOf({Enemy(2)}, {child}))})});
    // The hero takes both top-level enemies and passes the last tower, which leaves the enemy on
    // the child floor out of reach. This counts as stuck, not lost, as the hero was never beaten.
    const PlayResult r = PlayLevel(stranded, std::nullopt, {At(1, 0), At(1, 1)});
    EXPECT_EQ(r.outcome, PlayOutcome::Stuck);
    EXPECT_TRUE(SolveLevel(stranded).solvable);  // the child floor first still wins
    EXPECT_GT(SolveLevel(stranded).stuckStates, 0u);

    // A potion that leaves nothing ends no encounter.
    const Level drained =
        LevelOf(5, {TowerOf({FloorOf({Potion(GamePointMath::Sub, 5)}), FloorOf({Enemy(1)})})});
    // The potion takes 5 from 5. The hero has lost no fight, but with 0 power the play cannot go
    // on.
    EXPECT_EQ(PlayLevel(drained, std::nullopt, {At(1, 0)}).outcome, PlayOutcome::Stuck);
}

TEST(LevelRulesSolver, BonusLevelFreesTheRunBelowTheMetObject) {
    const Level level =
        LevelOf(3, {TowerOf({FloorOf({Ally(), Ally(), Ally()}), FloorOf({Ally()})})}, LevelTarget::Ally);
    // The level holds allies alone, and the drop count below relies on the bonus rules applying.
    ASSERT_TRUE(level.IsBonus());
    const LevelSolution s = SolveLevel(level);
    ASSERT_TRUE(s.solvable);
    // Four allies take two drops: one frees the three on the first floor together, the other the
    // single ally above.
    EXPECT_EQ(s.drops.size(), 2u);
}

TEST(LevelRulesSolver, PrefersNoStartWeaponAndTakesOneOnlyWhenNeeded) {
    Level level = LevelOf(5, {TowerOf({FloorOf({Enemy(12)})})});
    // Both weapons are offered, but only the second helps: 5 + 2 = 7 loses to 12, while 5 x 3 = 15
    // wins and ends at 27. The pick is zero-based, so 1 means StartWeapon2Point.
    level.HasStartWeapon = true;
    level.StartWeapon1Point = {GamePointMath::Add, 2};
    level.StartWeapon2Point = {GamePointMath::Mul, 3};
    LevelSolution s = SolveLevel(level);
    ASSERT_TRUE(s.solvable);
    EXPECT_EQ(s.startWeapon, 1);
    EXPECT_EQ(s.powerAfter, std::vector<float>{27});

    EXPECT_FALSE(s.winsWithoutPick);

    // 5 now beats 4 unaided in one drop, and a weapon could not shorten that, so none is picked.
    level.Towers[1].Floors[0].Objs[0].GamePoint.Point = 4;
    s = SolveLevel(level);
    EXPECT_EQ(s.startWeapon, std::nullopt);
    EXPECT_TRUE(s.winsWithoutPick);

    // A weapon that saves the potion's drop is taken; the level stays winnable without it.
    level.Towers[1].Floors = {FloorOf({Potion(GamePointMath::Add, 10)}), FloorOf({Enemy(12)})};
    // Without a weapon the win takes two drops, the potion to reach 15 and then the enemy. The
    // second weapon reaches 15 at once and leaves one drop, so fewer drops outweigh going without.
    s = SolveLevel(level);
    EXPECT_EQ(s.startWeapon, 1);
    EXPECT_EQ(s.drops, std::vector<LevelDrop>{At(1, 1)});
    EXPECT_TRUE(s.winsWithoutPick);
    EXPECT_EQ(PlayLevel(level, 2, {}).error, "start weapon 2 is not offered");
}

TEST(LevelRulesSolver, RefusesLevelsItCannotPlay) {
    Level broken = LevelOf(5, {TowerOf({FloorOf({Enemy(1)})})});
    // The tower has a single floor, so index 3 points at nothing and the level is refused before a
    // search.
    broken.Towers[1].Floors[0].RequiredFloorIndex = {3};
    EXPECT_NE(SolveLevel(broken).error.find("requires floor 3"), std::string::npos);

    Level keyBonus = LevelOf(5, {TowerOf({FloorOf({Enemy(1)})})});
    // A key is not accepted as a floor's weapon bonus, and both entrances must refuse it.
    keyBonus.Towers[1].Floors[0].weaponBonus = {Key()};
    EXPECT_FALSE(SolveLevel(keyBonus).error.empty());
    EXPECT_FALSE(PlayLevel(keyBonus, std::nullopt, {}).error.empty());

    const Level level = LevelOf(5, {TowerOf({FloorOf({Enemy(1)})})});
    // The first drop already wins, and a list that goes on after the end is an error instead of
    // being ignored.
    EXPECT_EQ(PlayLevel(level, std::nullopt, {At(1, 0), At(1, 0)}).error,
              "drop 2 (tower 1 floor 0) comes after the level has ended (won)");
}

TEST(LevelSolutionFile, RoundTripsAndNamesBadMembers) {
    // The three drops cover the forms a file can hold: a floor, a child floor and an added floor.
    // The powers include a fraction and a small value to test the number format.
    const RecordedSolution solution{3, 1, true, {At(1, 0), AtChild(2, 1, 0), Added(0, 1)}, {11, 2.5f, 1e-3f}};
    const RecordedSolution back = ReadRecordedSolution(WriteRecordedSolution(solution));
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.startWeapon, 1);
    EXPECT_TRUE(back.unlock);
    EXPECT_EQ(back.drops, solution.drops);
    EXPECT_EQ(back.powerAfter, solution.powerAfter);
    EXPECT_EQ(SolutionFileName(7), "level_007.json");

    // A drop names either a floor or an added floor: with neither or both, the error points at the
    // whole drop and not at one member. The start weapon and unlock may be left out, as the cases
    // that omit them fail on something else.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"drops": []})", "level"},
        {R"({"level": 1, "startWeapon": 2, "drops": []})", "startWeapon"},
        {R"({"level": 1, "drops": [{"tower": 1}]})", "drops[0]"},
        {R"({"level": 1, "drops": [{"tower": 1, "floor": 0, "added": 0}]})", "drops[0]"},
        {R"({"level": 1, "drops": [{"tower": "1", "floor": 0}]})", "drops[0].tower"},
        {R"({"level": 1, "unlock": 1, "drops": []})", "unlock"},
        {R"({"level": 1})", "drops"},
    };
    for (const auto& [text, path] : bad) {
        try {
            ReadRecordedSolution(text);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << text;
        } catch (const ps::json::JsonReadError& e) {
            EXPECT_EQ(e.Path(), path) << text;
        }
    }
}

}  // namespace
