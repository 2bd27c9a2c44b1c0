#include "screens/hud/hint_placement.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ps;

namespace {

constexpr Vector2 kUsual{0, 185};
constexpr Vector2 kBubble{500, 120};
const ui::Rect kArea{-540, -960, 1080, 1920};

ui::Rect Box(Vector2 centre, Vector2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

TEST(HintPlacement, TheBubbleMovesOffEveryNumberAndStaysOnScreen) {
    struct Case {
        const char* what;
        Vector2 point;
        std::vector<ui::Rect> numbers;
        Vector2 bubble;
        bool clear;
    };
    const Case cases[] = {
        {"nothing in the way: the usual place", {0, 0}, {}, kUsual, true},
        // The arrow over the number, then the arrow under it: two steps up, nearer than a step aside.
        {"the hero's number under the usual place: up", {0, 0}, {Box({0, 120}, {80, 60})}, {0, 305}, true},
        {"a column of numbers over the hero: aside",
         {-200, 0},
         {Box({-200, 450}, {100, 700})},
         {450, 185},
         true},
        {"at the right edge: slid inside", {500, 0}, {}, {540 - 250 - kHintClearance - 500, 185}, true},
        {"nowhere free: the usual place, said so", {0, 0}, {Box({0, 0}, {2000, 3000})}, kUsual, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HintPlace place = PlaceHint(c.point, kUsual, kBubble, kArea, c.numbers);
        EXPECT_EQ(place.clear, c.clear);
        EXPECT_FLOAT_EQ(place.bubble.x, c.bubble.x);
        EXPECT_FLOAT_EQ(place.bubble.y, c.bubble.y);
        EXPECT_FLOAT_EQ(place.arrow.y, place.bubble.y - kHintArrowBelow)
            << "the arrow hangs under the bubble";
        EXPECT_LE(std::abs(place.arrow.x - place.bubble.x), kBubble.x / 2) << "and under it";
    }
}

}  // namespace
