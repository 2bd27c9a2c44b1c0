// Camera projection, letter-boxing, frame pacing and shape outlines: the pure math under drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/frame_limiter.h"
#include "platform/render/letterbox.h"
#include "platform/render/ortho_projection.h"
#include "platform/render/shape_path.h"

using namespace ps;

namespace {

struct ProjectionCase {
    Vector3 camera;
    float size;
    Vector2 screen;
};

class ProjectionRoundTrip : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionRoundTrip, ScreenWorldScreenAndWorldScreenWorld) {
    const ProjectionCase& c = GetParam();
    const OrthoProjection p{c.camera, c.size, c.screen};
    for (Vector3 s : {Vector3{0, 0, 0}, Vector3{c.screen.x, c.screen.y, 3}, Vector3{12.5f, 700.25f, 10},
                      Vector3{-40, 2000, 0}}) {
        const Vector3 back = p.WorldToScreen(p.ScreenToWorld(s));
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        EXPECT_NEAR(back.z, s.z, 1e-4f);
    }
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{-7.5f, 31, 2}, c.camera + Vector3{1, 1, 1}}) {
        const Vector3 back = p.ScreenToWorld(p.WorldToScreen(w));
        EXPECT_NEAR(back.x, w.x, 1e-3f);
        EXPECT_NEAR(back.y, w.y, 1e-3f);
        EXPECT_NEAR(back.z, w.z, 1e-4f);
    }
    // The screen centre looks at the camera; the top-left corner is half a view up and left.
    const Vector3 centre = p.ScreenToWorld({c.screen.x / 2, c.screen.y / 2, 0});
    EXPECT_NEAR(centre.x, c.camera.x, 1e-3f);
    EXPECT_NEAR(centre.y, c.camera.y, 1e-3f);
    const Vector3 topLeft = p.ScreenToWorld({0, 0, 0});
    EXPECT_NEAR(topLeft.x, c.camera.x - p.VisibleSize().x / 2, 1e-3f);
    EXPECT_NEAR(topLeft.y, c.camera.y + c.size, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, ProjectionRoundTrip,
                         ::testing::Values(ProjectionCase{{0, 0, -10}, 5, {1080, 1920}},
                                           ProjectionCase{{46.5f, 12, -10}, 17.7777f, {540, 960}},
                                           ProjectionCase{{-3, 8, 0}, 24, {607, 1080}}));

TEST(OrthoProjection, KeepsTheVisibleWidthOfTheCameraSizeRule) {
    // widthToBeSeen 20 on a 1080 x 1920 screen: size 20 * (1920 / 1080) * 0.5, and 20 units across.
    const float size = 20.0f * (1920.0f / 1080.0f) * 0.5f;
    const OrthoProjection p{{0, 0, -10}, size, {1080, 1920}};
    EXPECT_NEAR(size, 17.78f, 0.01f);
    EXPECT_NEAR(p.VisibleSize().x, 20.0f, 1e-4f);
    EXPECT_NEAR(p.WorldToScreen({10, 0, 0}).x, 1080.0f, 1e-3f);
    // y grows downwards on screen.
    EXPECT_LT(p.WorldToScreen({0, 1, 0}).y, p.WorldToScreen({0, 0, 0}).y);
}

TEST(OrthoProjection, ATallerScreenThanTheReferenceKeepsWidthAndTopAndShowsMoreBelow) {
    const Vector3 camera{9, 7, -10};
    const float size = 17.7778f;
    const OrthoProjection authored{camera, size, {540, 960}, 9.0f / 16.0f};
    const OrthoProjection phone{camera, size, {390, 844}, 9.0f / 16.0f};
    EXPECT_NEAR(phone.VisibleSize().x, authored.VisibleSize().x, 1e-3f);
    EXPECT_GT(phone.VisibleSize().y, authored.VisibleSize().y * 1.2f);
    // The top edge and the left edge look at the same world points; the bottom edge lies lower.
    EXPECT_NEAR(phone.ScreenToWorld({0, 0, 0}).y, camera.y + size, 1e-3f);
    EXPECT_NEAR(phone.ScreenToWorld({0, 0, 0}).x, authored.ScreenToWorld({0, 0, 0}).x, 1e-3f);
    EXPECT_LT(phone.ScreenToWorld({0, 844, 0}).y, authored.ScreenToWorld({0, 960, 0}).y - 5);
    const Vector3 w{3, -2, 0};
    const Vector3 back = phone.ScreenToWorld(phone.WorldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-3f);
    EXPECT_NEAR(back.y, w.y, 1e-3f);
    const Affine2 m = phone.WorldToScreenMatrix();
    EXPECT_NEAR(m.Apply({w.x, w.y}).y, phone.WorldToScreen(w).y, 1e-3f);
    // At the reference shape, or wider, the reference changes nothing.
    for (Vector2 screen : {Vector2{540, 960}, Vector2{1920, 1080}}) {
        const OrthoProjection plain{camera, size, screen};
        const OrthoProjection referenced{camera, size, screen, 9.0f / 16.0f};
        EXPECT_NEAR(referenced.WorldToScreen(w).x, plain.WorldToScreen(w).x, 1e-3f);
        EXPECT_NEAR(referenced.WorldToScreen(w).y, plain.WorldToScreen(w).y, 1e-3f);
    }
}

TEST(OrthoProjection, MatrixAgreesWithPointConversion) {
    const OrthoProjection p{{3, -2, -10}, 7, {540, 960}};
    const Affine2 m = p.WorldToScreenMatrix();
    for (Vector2 w : {Vector2{0, 0}, Vector2{3, -2}, Vector2{-11, 40}}) {
        const Vector3 s = p.WorldToScreen({w.x, w.y, 0});
        EXPECT_NEAR(m.Apply(w).x, s.x, 1e-3f);
        EXPECT_NEAR(m.Apply(w).y, s.y, 1e-3f);
    }
}

struct LetterboxCase {
    int w, h;
    PixelRect area;
};

TEST(Letterbox, FitsThePortraitAreaCentred) {
    const LetterboxCase cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exact
        {1920, 1080, {656, 0, 608, 1080}},  // landscape monitor: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // too tall: bars top and bottom
        {1000, 1000, {218, 0, 563, 1000}}, {1, 1, {0, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        const PixelRect r = Letterbox(c.w, c.h);
        if (c.w == 1) {
            EXPECT_GE(r.w, 1);
            continue;
        }
        EXPECT_EQ(r, c.area) << c.w << "x" << c.h;
    }
}

TEST(PlayArea, GrowsToAPhoneHeldUprightAndBarsBeyond) {
    const LetterboxCase cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the layout's own shape
        {390, 844, {0, 0, 390, 844}},       // a phone: all of it
        {900, 2100, {0, 0, 900, 2100}},     // 9:21, the tallest taken whole
        {540, 1400, {0, 70, 540, 1260}},    // taller still: bars above and below at 9:21
        {1920, 1080, {656, 0, 608, 1080}},  // wider than 9:16: bars left and right
        {0, 844, {0, 0, 0, 844}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayArea(c.w, c.h), c.area) << c.w << "x" << c.h;
}

TEST(Letterbox, MapsWindowPointsIntoTheAreaOnDenseScreens) {
    // Window of 960x540 points drawn at 1920x1080 pixels; the area is 608x1080 at x 656.
    const PixelRect area = Letterbox(1920, 1080);
    const Vector2 p = WindowToAreaPixels({480, 270}, {960, 540}, {1920, 1080}, area);
    EXPECT_FLOAT_EQ(p.x, 960.0f - 656.0f);
    EXPECT_FLOAT_EQ(p.y, 540.0f);
    // A point on a bar is clamped to the area's edge (drags keep going at the edge).
    const Vector2 bar = WindowToAreaPixels({10, 600}, {960, 540}, {1920, 1080}, area);
    EXPECT_FLOAT_EQ(bar.x, 0.0f);
    EXPECT_FLOAT_EQ(bar.y, 1079.0f);
}

TEST(FrameLimiter, SleepsOutTheRestOfTheFrameAndNeverRushes) {
    FrameLimiter limiter;
    EXPECT_EQ(limiter.SleepMillis(0.0, 60), 16u);               // first frame: a full period
    EXPECT_EQ(limiter.SleepMillis(1.0 / 60 + 0.005, 60), 11u);  // 5 ms of work in the second frame
    // A frame that took far too long does not make the next ones run back to back.
    EXPECT_EQ(limiter.SleepMillis(2.0, 60), 16u);
    // "As fast as possible" still sleeps a little.
    FrameLimiter uncapped;
    EXPECT_EQ(uncapped.SleepMillis(0.0, -1), 1000u / FrameLimiter::kUncappedRate);
}

// An overrun loses its own slot only: the next frame starts at once and the schedule is kept.
TEST(FrameLimiter, AnOverrunSkipsItsSlotAndKeepsTheSchedule) {
    constexpr double kPeriod = 1.0 / 60;
    struct Case {
        double workSeconds;  // of the frame that just ended
        uint32_t sleep;
    };
    const Case cases[] = {
        {0.018, 0},   // 18 ms: past its slot, so no sleep ...
        {0.005, 10},  // ... and the next frame, started 1.3 ms late, still ends on the grid
        {0.040, 0},   // two slots lost
        {0.002, 8},   // and the slot after them is met (6/60 s from the start)
    };
    FrameLimiter limiter;
    double now = 0;
    ASSERT_EQ(limiter.SleepMillis(now, 60), 16u);
    now = kPeriod;
    for (const Case& c : cases) {
        now += c.workSeconds;
        const uint32_t sleep = limiter.SleepMillis(now, 60);
        EXPECT_EQ(sleep, c.sleep) << "after " << c.workSeconds * 1000 << " ms of work";
        now += sleep / 1000.0;
    }
}

TEST(FrameLimiter, WithVsyncTheGridIsWholeRefreshesAndThePresentDoesTheLastWait) {
    FrameLimiter limiter;
    limiter.SetVsyncRefresh(144);
    EXPECT_DOUBLE_EQ(limiter.Period(60), 2.0 / 144);
    EXPECT_DOUBLE_EQ(limiter.Period(240), 1.0 / 144) << "never faster than the display";
    limiter.SetVsyncRefresh(60);
    EXPECT_EQ(limiter.SleepMillis(0.0, 60), 14u) << "16.7 ms less the margin";
    EXPECT_EQ(limiter.SleepMillis(1.0 / 60 + 0.0155, 60), 0u) << "the present waits for the blank";
}

float LoopArea(const std::vector<Vector2>& loop) {
    float a = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const Vector2 p = loop[i], q = loop[(i + 1) % loop.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

TEST(ShapePath, OutlinesAreCounterClockwiseWithTheRightArea) {
    std::vector<Vector2> loop;
    BuildRectanglePath({4, 2}, loop);
    EXPECT_FLOAT_EQ(LoopArea(loop), 8.0f);
    BuildEllipsePath({2, 2}, 100, loop);
    EXPECT_NEAR(LoopArea(loop), kPi, 0.02f);  // within a quarter pixel at 100 px a unit
    BuildRoundedRectanglePath({4, 2}, 0.5f, 100, loop);
    EXPECT_NEAR(LoopArea(loop), 8.0f - (4 - kPi) * 0.25f, 0.02f);
    BuildCapsulePath({4, 2}, 100, loop);
    EXPECT_NEAR(LoopArea(loop), 2 * 2 + kPi, 0.03f);
    BuildCapsulePath({1, 3}, 100, loop);
    EXPECT_NEAR(LoopArea(loop), 1 * 2 + kPi * 0.25f, 0.02f);
}

TEST(ShapePath, RoundedCornersNeverRepeatPointsOrOvershoot) {
    std::vector<Vector2> loop;
    // Radius larger than half the height: clamped, and the short sides vanish without duplicate points.
    BuildRoundedRectanglePath({4, 2}, 5, 50, loop);
    for (size_t i = 0; i < loop.size(); ++i) {
        const Vector2 d = loop[(i + 1) % loop.size()] - loop[i];
        EXPECT_GT(d.Length(), 1e-5f) << "duplicate at " << i;
        EXPECT_LE(std::fabs(loop[i].y), 1.0f + 1e-5f);
    }
    EXPECT_TRUE(IsConvexLoop(loop));
    EXPECT_NEAR(LoopArea(loop), 2 * 2 + kPi, 0.04f);  // it became a capsule
}

TEST(ShapePath, RadialBoxSweepIncludesTheCornersItPasses) {
    std::vector<Vector2> loop;
    // A quarter turn clockwise from 12 o'clock (local angle 90 down to 0) over a 2x2 box: a 1x1 square.
    BuildRadialBoxPath({2, 2}, 90, -90, loop);
    ASSERT_EQ(loop.size(), 4u);
    EXPECT_NEAR(std::fabs(LoopArea(loop)), 1.0f, 1e-4f);
    // Three quarters: three quarters of the area.
    BuildRadialBoxPath({2, 2}, 90, -270, loop);
    EXPECT_NEAR(std::fabs(LoopArea(loop)), 3.0f, 1e-4f);
    BuildRadialBoxPath({2, 2}, 90, 0, loop);
    EXPECT_TRUE(loop.empty());
    BuildPiePath({2, 2}, 0, 180, 100, loop);
    EXPECT_NEAR(LoopArea(loop), kPi / 2, 0.01f);
}

TEST(ShapePath, ConvexityAndArcDetail) {
    const std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_FALSE(IsConvexLoop(l));
    EXPECT_TRUE(IsConvexLoop(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {1, 1}}));  // collinear corner
    EXPECT_EQ(ArcSegments(0.1f, 90), 1);
    EXPECT_GT(ArcSegments(400, 360), ArcSegments(20, 360));
    EXPECT_LE(ArcSegments(1e6f, 360), 160);
}

}  // namespace
