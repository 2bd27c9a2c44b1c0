#include "checks/catalog/challenge_check.h"

#include <gtest/gtest.h>

#include "model/level.h"

using namespace ps;

namespace {

TEST(ChallengeCheck, EveryChallengeNeedsACatalogLevelWithABoss) {
    Data::Config::GameData levels;
    levels.Levels.resize(3);
    levels.Levels[1].boss.hasBoss = true;
    Data::Config::ChallengeData challenges;
    for (int level : {1, 0, 7, -1}) challenges.items.push_back({.level = level, .reward = {}, .star = 5});

    const auto problems = CheckChallengeCatalog(challenges, levels);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].path, "items[1].level");
    EXPECT_EQ(problems[0].what, "level 0 has no boss to face");
    EXPECT_EQ(problems[1].path, "items[2].level");
    EXPECT_EQ(problems[1].what, "level 7 is not in the catalog of 3 levels");
    EXPECT_EQ(problems[2].path, "items[3].level");
}

}  // namespace
