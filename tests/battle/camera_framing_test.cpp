// The level framing: what fits keeps the scene's camera, what does not is zoomed out and raised
// only as far as needed, and labels shrink to their slot.
#include <gtest/gtest.h>

#include <vector>

#include "battle/controllers/camera_framing.h"
#include "battle/looks/label_metrics.h"

using namespace ps;

namespace {

using ps::CameraFrame;
using ps::CameraStop;
using ps::WorldRect;

constexpr CameraFrame kBase{{9, 7, -10}, 17.78f};

// Where `rect` lies in the view of `frame` at camera x `x`, in fractions of the view.
WorldRect InView(const CameraFrame& frame, float x, const WorldRect& rect) {
    const float halfWidth = frame.size * ps::kViewAspect;
    return {(rect.left - (x - halfWidth)) / (2 * halfWidth),
            (rect.bottom - (frame.start.y - frame.size)) / (2 * frame.size),
            (rect.right - (x - halfWidth)) / (2 * halfWidth),
            (rect.top - (frame.start.y - frame.size)) / (2 * frame.size)};
}

void ExpectInsideBand(const CameraFrame& frame, float x, const WorldRect& rect) {
    const WorldRect r = InView(frame, x, rect);
    const ps::ViewBand band = ps::kHudFreeBand;
    EXPECT_GE(r.left, band.side - 1e-4f);
    EXPECT_LE(r.right, 1 - band.side + 1e-4f);
    EXPECT_GE(r.bottom, band.low - 1e-4f);
    EXPECT_LE(r.top, band.high + 1e-4f);
}

TEST(CameraFramingTest, KeepsWhatFitsAndMovesOnlyAsFarAsNeeded) {
    struct Case {
        const char* name;
        WorldRect start;
        bool keepsSize;
        bool keepsX;
    };
    const std::vector<Case> cases = {
        {"two short towers", {1.3f, 0, 16.7f, 15}, true, true},
        {"three floors and a roof", {1.3f, 0, 16.7f, 18.2f}, true, true},
        {"a four-floor tower with its roof", {1.3f, 0, 16.7f, 23.2f}, false, true},
        {"a five-floor tower", {1.3f, 0, 7.7f, 28.2f}, false, true},
        {"a big tower beside the hero's", {1.3f, 0, 29.8f, 18.2f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CameraStop> stops{{.name = "start", .x = kBase.start.x}};
        const std::vector<WorldRect> contents{c.start};
        const CameraFrame frame = ps::FrameStops(stops, contents, kBase);
        EXPECT_EQ(frame.size == kBase.size, c.keepsSize);
        EXPECT_EQ(frame.start.x == kBase.start.x, c.keepsX);
        EXPECT_GE(frame.size, kBase.size);
        ExpectInsideBand(frame, frame.start.x, c.start);
    }
}

TEST(CameraFramingTest, EveryStopFitsWithOneHeightAndSize) {
    // The camera pans only sideways: a far, tall tower decides the size for the whole level.
    const std::vector<CameraStop> stops{{.name = "start", .x = 9}, {.name = "Towers[2]", .x = 18}};
    const std::vector<WorldRect> contents{{1.3f, 0, 16.7f, 10}, {16, 0, 30, 26}};
    const CameraFrame frame = ps::FrameStops(stops, contents, kBase);
    EXPECT_EQ(frame.start.x, 9);  // the start fits at its own x
    ExpectInsideBand(frame, 9, contents[0]);
    ExpectInsideBand(frame, 18, contents[1]);
}

TEST(CameraFramingTest, FoundationsStandOverThePowerUpButton) {
    // A close camera standing high: the floors come down onto the band's low edge.
    constexpr CameraFrame close{{9, 20, -10}, 12};
    const std::vector<CameraStop> stops{{.name = "start", .x = 9}};
    const std::vector<WorldRect> contents{{3, 0, 15, 10}};
    const std::vector<WorldRect> foundations{{3, -0.9f, 15, 0}};
    const float ground = ps::kHudFreeBand.ground;
    const CameraFrame unaware = ps::FrameStops(stops, contents, close);
    ASSERT_LT(InView(unaware, 9, foundations[0]).bottom, ground) << "the case shows the fault";

    const CameraFrame frame = ps::FrameStops(stops, contents, close, ps::kHudFreeBand, foundations);
    ExpectInsideBand(frame, 9, contents[0]);
    EXPECT_GE(InView(frame, 9, foundations[0]).bottom, ground - 1e-4f);
    EXPECT_EQ(frame.size, close.size) << "lowered, not zoomed out";
}

TEST(CameraFramingTest, NothingToShowKeepsTheCamera) {
    const std::vector<CameraStop> stops{{.name = "start", .x = 9}};
    const std::vector<WorldRect> contents{WorldRect{}};
    const CameraFrame frame = ps::FrameStops(stops, contents, kBase);
    EXPECT_EQ(frame.size, kBase.size);
    EXPECT_EQ(frame.start, kBase.start);
}

TEST(LabelMetricsTest, LongNumbersShrinkToTheirSlot) {
    EXPECT_FLOAT_EQ(ps::LabelWidthEm("14"), 1.4f);
    EXPECT_GT(ps::LabelWidthEm("÷2"), ps::LabelWidthEm("-2"));  // two bytes, one wide glyph
    EXPECT_FLOAT_EQ(ps::FitLabelSize("9", 1.1f, 1.85f), 1.1f);
    const float size = ps::FitLabelSize("-400", 1.1f, 1.85f);
    EXPECT_LT(size, 1.1f);
    EXPECT_NEAR(ps::LabelWidthEm("-400") * size, 1.85f, 1e-4f);
}

}  // namespace
