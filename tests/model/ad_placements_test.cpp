#include "model/ad_placements.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string_view>

using namespace ps;

namespace {

TEST(AdPlacementsTest, NoTwoPlacementsReportUnderOneName) {
    const std::set<std::string_view> distinct(std::begin(AdPlacements::All), std::end(AdPlacements::All));
    EXPECT_EQ(distinct.size(), std::size(AdPlacements::All));
}

}  // namespace
