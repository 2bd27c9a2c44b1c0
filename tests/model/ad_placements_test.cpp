/*
 * Pins the placement names: a set drops repeats, so size 29 means that many distinct names, and
 * indices 0 and 28 fix both ends.
 */
#include "model/ad_placements.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string_view>

using namespace ps;

namespace {

TEST(AdPlacementsTest, TwentyNineDistinctNamesInOrder) {
    const std::set<std::string_view> distinct(std::begin(AdPlacements::All), std::end(AdPlacements::All));
    EXPECT_EQ(distinct.size(), 29u);
    EXPECT_STREQ(AdPlacements::All[0], "AppOpenAds");
    EXPECT_STREQ(AdPlacements::All[28], "CastleIntertital");
    EXPECT_STREQ(AdPlacements::CastleIntertital, "CastleIntertital");
}

}  // namespace
