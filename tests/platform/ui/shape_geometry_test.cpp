/*
 * Checks the polygons that ShapeBuilder produces by measuring them instead of comparing vertices.
 * Each test builds a shape into a PolygonList, and small helpers sum its area or test that its
 * points stay inside the box. Area alone cannot tell which side was filled, so separate tests look
 * at point positions for a horizontal and a radial fill. The remaining tests cover corner radii
 * that are too large and rects without a positive width.
 */
#include <gtest/gtest.h>

#include "platform/ui/shape_geometry.h"

using namespace ps;
using namespace ps::ui;

namespace {

// Area of one polygon (shoelace), absolute.
float Area(std::span<const Vector2> p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // The modulo joins the last vertex back to the first, which closes the outline.
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    // The sum is twice the signed area, and its sign depends on the winding, so both windings give
    // the same result.
    return std::fabs(a) * 0.5f;
}

// Adds absolute areas, so overlapping pieces count twice and push the total above the expected
// share.
float TotalArea(const PolygonList& list) {
    float a = 0;
    for (size_t i = 0; i < list.PolygonCount(); ++i) a += Area(list.Polygon(i));
    return a;
}

// Allows 0.001 of rounding on each side; the width and height grow by twice that because the
// origin moves too. An empty list passes.
bool AllInside(const PolygonList& list, const Rect& r) {
    for (size_t i = 0; i < list.PolygonCount(); ++i)
        for (Vector2 p : list.Polygon(i))
            if (!Rect{r.x - 1e-3f, r.y - 1e-3f, r.width + 2e-3f, r.height + 2e-3f}.Contains(p)) return false;
    return true;
}

// Centred on the origin, so the sign of x tells the left half from the right. Half the short side
// is 50, the largest radius the corners can use.
const Rect kBox{-100, -50, 200, 100};

struct FillCase {
    const char* name;
    ImageShape shape;
    FillSpec fill;
    float expectedArea;
};

class FillAreaTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAreaTest, CoversTheFilledShare) {
    const FillCase& c = GetParam();
    ShapeBuilder builder;
    PolygonList out;
    builder.Build(c.shape, kBox, 0, c.fill, out);
    // The relative part allows for curves built from straight edges. The fixed 0.5 keeps a
    // tolerance for the empty case, where one percent of zero is zero.
    EXPECT_NEAR(TotalArea(out), c.expectedArea, c.expectedArea * 0.01f + 0.5f);
    EXPECT_TRUE(AllInside(out, kBox));
}

constexpr float kBoxArea = 200 * 100;

// The circle fills the box as an ellipse with half-axes 100 and 50, so half of it is pi * 100 * 50
// / 2, about 7854. These names go to GoogleTest unchanged and must contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillAreaTest,
    ::testing::Values(
        FillCase{"none", ImageShape::Rect, {}, kBoxArea},
        FillCase{"empty", ImageShape::Rect, {.method = FillMethod::Horizontal, .amount = 0}, 0},
        FillCase{"horizontal_left_quarter",
                 ImageShape::Rect,
                 {.method = FillMethod::Horizontal, .amount = 0.25f},
                 kBoxArea / 4},
        FillCase{"horizontal_right_quarter",
                 ImageShape::Rect,
                 {.method = FillMethod::Horizontal, .origin = FillOrigin::Right, .amount = 0.25f},
                 kBoxArea / 4},
        FillCase{"vertical_top_half",
                 ImageShape::Rect,
                 {.method = FillMethod::Vertical, .origin = FillOrigin::Top, .amount = 0.5f},
                 kBoxArea / 2},
        FillCase{
            "over_one_clamps", ImageShape::Rect, {.method = FillMethod::Vertical, .amount = 3}, kBoxArea},
        FillCase{"radial_quarter",
                 ImageShape::Rect,
                 {.method = FillMethod::Radial360, .amount = 0.25f},
                 kBoxArea / 4},
        FillCase{
            "radial_three_quarters_ccw",
            ImageShape::Rect,
            {.method = FillMethod::Radial360, .origin = FillOrigin::Top, .amount = 0.75f, .clockwise = false},
            kBoxArea * 3 / 4},
        FillCase{"radial_full", ImageShape::Rect, {.method = FillMethod::Radial360, .amount = 1}, kBoxArea},
        FillCase{"circle_radial_half",
                 ImageShape::Circle,
                 {.method = FillMethod::Radial360, .amount = 0.5f},
                 kPi * 100 * 50 / 2}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ShapeGeometry, HorizontalFillFromLeftStopsAtTheFillEdge) {
    ShapeBuilder builder;
    PolygonList out;
    builder.Build(ImageShape::Rect, kBox, 0, {.method = FillMethod::Horizontal, .amount = 0.3f}, out);
    // ASSERT ends the test here if there is no polygon, before Polygon(0) is read.
    ASSERT_EQ(out.PolygonCount(), 1u);
    float maxX = -1e9f;
    for (Vector2 p : out.Polygon(0)) maxX = std::max(maxX, p.x);
    // 0.3 of the width 200 is 60, so the edge lies at -100 + 60 = -40.
    EXPECT_NEAR(maxX, -100 + 60, 1e-3f);
}

TEST(ShapeGeometry, RadialClockwiseFromBottomFillsTheLeftSideFirst) {
    // Clockwise from the bottom in a y-up frame sweeps through the left half first.
    ShapeBuilder builder;
    PolygonList out;
    builder.Build(ImageShape::Rect, kBox, 0,
                  {.method = FillMethod::Radial360, .origin = FillOrigin::Bottom, .amount = 0.5f}, out);
    for (size_t i = 0; i < out.PolygonCount(); ++i)
        for (Vector2 p : out.Polygon(i)) EXPECT_LE(p.x, 1e-3f);
    // The loop above would also pass with no polygons at all; the area shows that the left half is
    // really filled.
    EXPECT_NEAR(TotalArea(out), kBoxArea / 2, 1);
}

TEST(ShapeGeometry, RoundedCornersClampAndShaveTheCorners) {
    ShapeBuilder builder;
    PolygonList rounded, huge;
    builder.Build(ImageShape::RoundedRect, kBox, 20, {}, rounded);
    // Each corner loses a 20 by 20 square less a quarter circle, so the four lose (4 - pi) * 400,
    // about 343. The tolerance below is about 98, so unrounded corners would fail.
    const float expected = kBoxArea - (4 - kPi) * 20 * 20;
    EXPECT_NEAR(TotalArea(rounded), expected, expected * 0.005f);
    // A radius beyond half the short side behaves like half the short side (a stadium), never inverted.
    builder.Build(ImageShape::RoundedRect, kBox, 500, {}, huge);
    // With the radius held at 50, a 100 by 100 middle remains between two half circles, about
    // 17854 in all.
    const float stadium = 100 * 100 + kPi * 50 * 50;
    EXPECT_NEAR(TotalArea(huge), stadium, stadium * 0.005f);
}

TEST(ShapeGeometry, EmptyOrInvertedRectsDrawNothing) {
    ShapeBuilder builder;
    PolygonList out;
    builder.Build(ImageShape::Rect, {0, 0, 0, 10}, 0, {}, out);
    builder.Build(ImageShape::Circle, {0, 0, -10, 10}, 0, {}, out);
    EXPECT_EQ(out.PolygonCount(), 0u);
}

}  // namespace
