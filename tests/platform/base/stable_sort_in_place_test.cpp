#include "platform/base/stable_sort_in_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

TEST(StableSortInPlace, SortsLikeTheStandardStableSort) {
    std::mt19937 random(7);
    for (const int size : {0, 1, 2, 5, 40, 300}) {
        for (const int keys : {1, 3, 1000}) {
            std::vector<std::pair<int, int>> items;  // key, original place
            items.reserve(static_cast<size_t>(size));
            for (int i = 0; i < size; ++i) items.emplace_back(static_cast<int>(random() % keys), i);
            const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
            auto expected = items;
            std::stable_sort(expected.begin(), expected.end(), byKey);
            ps::StableSortInPlace(items.begin(), items.end(), byKey);
            EXPECT_EQ(items, expected) << size << " items, " << keys << " keys";
        }
    }
}

}  // namespace
