/*
 * Checks the layout arithmetic through plain function calls, with no engine, scene or canvas. A
 * table of cases runs PlaceRect against one fixed parent and compares the pivot position and the
 * rect it returns. Two further tests feed sizes and ratios to ScaleFactorForScreen and
 * AspectFitSize, including zero and NaN input. The tests share only the constant parent, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/ui/aspect_ratio_fit.h"
#include "platform/ui/rect_layout.h"

using namespace ps;
using namespace ps::ui;

namespace {

const Rect kParent{-540, -960, 1080, 1920};  // a 1080x1920 parent with its pivot in the centre

struct PlaceCase {
    const char* name;
    RectSpec rectSpec;
    // Where the pivot lands, measured from the parent's pivot with y up.
    Vector2 localPosition;
    // Measured from the element's own pivot, so moving the element leaves it unchanged: the
    // "offset" case has the same rect as "centred".
    Rect rect;
};

class PlaceRectTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceRectTest, PlacesPivotAndRect) {
    const PlaceCase& c = GetParam();
    const RectPlacement p = PlaceRect(kParent, c.rectSpec);
    EXPECT_FLOAT_EQ(p.localPosition.x, c.localPosition.x);
    EXPECT_FLOAT_EQ(p.localPosition.y, c.localPosition.y);
    EXPECT_FLOAT_EQ(p.rect.x, c.rect.x);
    EXPECT_FLOAT_EQ(p.rect.y, c.rect.y);
    EXPECT_FLOAT_EQ(p.rect.width, c.rect.width);
    EXPECT_FLOAT_EQ(p.rect.height, c.rect.height);
}

// Size is the anchor span plus sizeDelta, and the rect starts at minus pivot times size. With
// margins: 1080 - 40 = 1040 and 1920 - 100 = 1820, so the rect starts at (-520, -910). For the
// top-left case the anchor is at (-540, 960), and adding (10, -10) gives (-530, 950).
INSTANTIATE_TEST_SUITE_P(
    Anchors, PlaceRectTest,
    ::testing::Values(
        PlaceCase{"centred", {}, {0, 0}, {-50, -50, 100, 100}},
        PlaceCase{"offset", {.anchoredPosition = {30, -20}}, {30, -20}, {-50, -50, 100, 100}},
        PlaceCase{"stretch",
                  {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                  {0, 0},
                  {-540, -960, 1080, 1920}},
        PlaceCase{"stretch with margins",
                  {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -100}},
                  {0, 0},
                  {-520, -910, 1040, 1820}},
        PlaceCase{"top-left corner, pivot top-left",
                  {.anchorMin = {0, 1},
                   .anchorMax = {0, 1},
                   .pivot = {0, 1},
                   .anchoredPosition = {10, -10},
                   .sizeDelta = {200, 50}},
                  {-530, 950},
                  {0, -50, 200, 50}},
        PlaceCase{"bottom bar stretched in x, pivot bottom",
                  {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 200}},
                  {0, -960},
                  {-540, 0, 1080, 200}}),
    [](const auto& testInfo) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique, so case names must still differ after the replacement.
        std::string n = testInfo.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(CanvasScale, MatchesWidthHeightOrBlend) {
    EXPECT_FLOAT_EQ(ScaleFactorForScreen({540, 960}), 0.5f);
    EXPECT_FLOAT_EQ(ScaleFactorForScreen({1080, 1920}), 1.0f);
    // A wide screen: width match follows the width, height match the height, 0.5 the geometric mean.
    EXPECT_FLOAT_EQ(ScaleFactorForScreen({2160, 1920}, kReferenceResolution, 0), 2.0f);
    EXPECT_FLOAT_EQ(ScaleFactorForScreen({2160, 1920}, kReferenceResolution, 1), 1.0f);
    // The width ratio is 2 and the height ratio 1, so the even blend is sqrt(2 * 1), about 1.414.
    EXPECT_NEAR(ScaleFactorForScreen({2160, 1920}, kReferenceResolution, 0.5f), std::sqrt(2.0f), 1e-5f);
    // A minimised window (zero size) keeps a usable scale instead of 0 or infinity.
    EXPECT_FLOAT_EQ(ScaleFactorForScreen({0, 0}), 1.0f);
}

TEST(AspectFit, EachModeKeepsTheRatio) {
    const Vector2 parent{1000, 500}, current{200, 300};
    EXPECT_EQ(AspectFitSize(AspectMode::None, 2, current, parent), current);
    // The ratio is width over height: 200 / 2 = 100 here, and 300 * 2 = 600 in the next check.
    // Neither result depends on the parent.
    EXPECT_EQ(AspectFitSize(AspectMode::WidthControlsHeight, 2, current, parent), (Vector2{200, 100}));
    EXPECT_EQ(AspectFitSize(AspectMode::HeightControlsWidth, 2, current, parent), (Vector2{600, 300}));
    // Parent is 2:1; a 1:1 child fits by height and envelopes by width.
    EXPECT_EQ(AspectFitSize(AspectMode::FitInParent, 1, current, parent), (Vector2{500, 500}));
    // Covering the width of 1000 at 1:1 needs a height of 1000, so the child overflows the
    // parent's 500.
    EXPECT_EQ(AspectFitSize(AspectMode::EnvelopeParent, 1, current, parent), (Vector2{1000, 1000}));
    // A 4:1 child in the same parent: fit by width, envelope by height.
    EXPECT_EQ(AspectFitSize(AspectMode::FitInParent, 4, current, parent), (Vector2{1000, 250}));
    EXPECT_EQ(AspectFitSize(AspectMode::EnvelopeParent, 4, current, parent), (Vector2{2000, 500}));
    // A broken ratio changes nothing rather than producing infinities.
    EXPECT_EQ(AspectFitSize(AspectMode::WidthControlsHeight, 0, current, parent), current);
    // NaN makes every ordered comparison false, so a test for ratio <= 0 alone would not catch it.
    EXPECT_EQ(AspectFitSize(AspectMode::FitInParent, std::nanf(""), current, parent), current);
}

}  // namespace
