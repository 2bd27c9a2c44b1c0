/*
 * Checks that the placement list holds 29 different names, and pins its first and last entries and
 * the spelling of the castle constant.
 */
#include "ads/ad_placements.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(AdPlacementsTest, TwentyNineDistinctNamesInOrder) {
    const std::set<std::string_view> distinct(AdPlacements::All.begin(), AdPlacements::All.end());
    EXPECT_EQ(distinct.size(), 29u);
    EXPECT_EQ(AdPlacements::All.front(), "AppOpenAds");
    EXPECT_EQ(AdPlacements::All.back(), "CastleIntertital");
    EXPECT_STREQ(AdPlacements::CastleIntertital, "CastleIntertital");
}

}  // namespace
