#include "model/level_difficulty.h"

#include <gtest/gtest.h>

#include "level_fixtures.h"

using namespace ps;

namespace {

TEST(LevelDifficulty, TheRatingGrowsWithFewerWinsCloserFightsAndLongerWins) {
    struct Case {
        uint64_t orders, wins;
        int drops;
        float margin;
        bool weapon;
        float rating;
    };
    const Case cases[] = {
        {1, 1, 1, 1.0f, false, 0.2f},     // one order that wins, no fight
        {2, 2, 2, 1.0f, false, 0.5f},     // every order wins
        {2, 1, 2, 0.5f, false, 3.5f},     // half the orders win, a fight at half power
        {100, 1, 12, 0.0f, false, 9.5f},  // one win in a hundred, a fight won by a hair, long
        {100, 1, 12, 0.0f, true, 10.0f},  // ... and only with the start weapon: capped
        {0, 0, 0, 1.0f, false, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DifficultyRating(c.orders, c.wins, c.drops, c.margin, c.weapon), c.rating)
            << c.orders << " orders, " << c.wins << " wins, " << c.drops << " drops, margin " << c.margin;
}

TEST(LevelDifficulty, FiguresComeFromTheSolverAndTheShortestWin) {
    // 10 absorbs 4 (margin 0.6), then 14 absorbs 12 (margin 1/7); the other order loses at once.
    const Level level = LevelOf(10, {TowerOf({FloorOf({Enemy(4)}), FloorOf({Enemy(12)})})});
    const LevelDifficulty d = RateLevel(level);
    ASSERT_TRUE(d.solvable) << d.error;
    EXPECT_EQ(d.shortestWin, 2);
    EXPECT_EQ(d.winningOrders, 1u);
    EXPECT_EQ(d.orders, 2u);
    EXPECT_NEAR(d.tightestMargin, 2.0f / 14.0f, 1e-6);
    EXPECT_FALSE(d.needsStartWeapon);
    EXPECT_FALSE(d.needsAdvertisement);
    EXPECT_FLOAT_EQ(d.rating, DifficultyRating(2, 1, 2, d.tightestMargin, false));

    const LevelDifficulty none = RateLevel(LevelOf(3, {TowerOf({FloorOf({Enemy(9)})})}));
    EXPECT_FALSE(none.solvable);
    EXPECT_FLOAT_EQ(none.rating, 0);
}

}  // namespace
