// The offscreen rasterizer: exact coverage, shared edges drawn once, clipping, colour interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/shape_path.h"
#include "platform/render/software_rasterizer.h"

using namespace ps;

namespace {

class Canvas {
  public:
    Canvas(int w, int h) : pixels(static_cast<size_t>(w) * h, 0xFF000000u), target{pixels.data(), w, w, h} {}
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * target.pitch + x]; }
    int Count(uint32_t value) const {
        int n = 0;
        for (uint32_t p : pixels) n += p == value;
        return n;
    }
    std::vector<uint32_t> pixels;
    PixelTarget target;
};

void AddFan(MeshBatch& batch, const std::vector<Vector2>& loop, SDL_Color color) {
    const int base = static_cast<int>(batch.vertices.size());
    for (Vector2 p : loop) batch.vertices.push_back({{p.x, p.y}, color, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(loop.size()); ++i)
        batch.indices.insert(batch.indices.end(), {base, base + i, base + i + 1});
}

TEST(SoftwareRasterizer, TilesSharedEdgesExactlyOnce) {
    // Half-transparent white over black: a pixel drawn twice would come out brighter than 128.
    const SDL_Color half{255, 255, 255, 128};
    const uint32_t once = 0xFF808080u;
    Canvas canvas(64, 64);
    MeshBatch batch;
    AddFan(batch, {{4, 4}, {24, 4}, {24, 14}, {4, 14}}, half);  // 20 x 10 box as two triangles
    std::vector<Vector2> circle;
    BuildEllipsePath({30, 30}, 1, circle);
    for (Vector2& p : circle) p += Vector2{40.3f, 40.7f};
    AddFan(batch, circle, half);  // a fan of many thin triangles
    RasterizeTriangles(batch, canvas.target, {0, 0}, {0, 0, 64, 64}, true);
    EXPECT_EQ(canvas.At(4, 4), once);
    EXPECT_EQ(canvas.At(23, 13), once);
    EXPECT_EQ(canvas.At(24, 13), 0xFF000000u);  // right and bottom edges are not the box's
    EXPECT_EQ(canvas.At(4, 14), 0xFF000000u);
    int brighter = 0, drawn = 0;
    for (uint32_t p : canvas.pixels) {
        brighter += (p & 0xFF) > 0x80;
        drawn += p != 0xFF000000u;
    }
    EXPECT_EQ(brighter, 0);
    EXPECT_EQ(canvas.Count(once), drawn);
    float circleArea = 0;
    for (size_t i = 0; i < circle.size(); ++i) {
        const Vector2 p = circle[i], q = circle[(i + 1) % circle.size()];
        circleArea += 0.5f * (p.x * q.y - q.x * p.y);
    }
    EXPECT_NEAR(drawn, 200 + circleArea, 15);
}

TEST(SoftwareRasterizer, ConvexFansFillTheSamePixelsAsTheirTriangles) {
    // The fan fast path against the same triangles listed in an order it does not take.
    Canvas fast(80, 80), slow(80, 80);
    MeshBatch fan, shuffled;
    std::vector<Vector2> loop;
    uint32_t seed = 7;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int shape = 0; shape < 40; ++shape) {
        BuildRoundedRectanglePath({next(2, 50), next(2, 50)}, next(0, 10), 1, loop);
        const float turn = next(0, 6.3f), cx = next(0, 80), cy = next(0, 80);
        for (Vector2& p : loop)
            p = {cx + p.x * std::cos(turn) - p.y * std::sin(turn),
                 cy + p.x * std::sin(turn) + p.y * std::cos(turn)};
        const SDL_Color color{static_cast<Uint8>(shape * 6), 200, 100,
                              static_cast<Uint8>(shape % 2 ? 255 : 90)};
        AddFan(fan, loop, color);
        const int base = static_cast<int>(shuffled.vertices.size());
        for (Vector2 p : loop) shuffled.vertices.push_back({{p.x, p.y}, color, {0, 0}});
        for (int i = 1; i + 1 < static_cast<int>(loop.size()); ++i)
            shuffled.indices.insert(shuffled.indices.end(), {base + i, base + i + 1, base});
    }
    RasterizeTriangles(fan, fast.target, {0.25f, 0}, {0, 0, 80, 80}, true);
    RasterizeTriangles(shuffled, slow.target, {0.25f, 0}, {0, 0, 80, 80}, true);
    int differ = 0;
    for (size_t i = 0; i < fast.pixels.size(); ++i) differ += fast.pixels[i] != slow.pixels[i];
    EXPECT_EQ(differ, 0);
}

TEST(SoftwareRasterizer, ClipsMovesAndInterpolates) {
    Canvas canvas(32, 32);
    MeshBatch batch;
    // A horizontal ramp from transparent to opaque red, moved by the origin and cut by the clip.
    batch.vertices = {{{0, 0}, {255, 0, 0, 0}, {0, 0}},
                      {{20, 0}, {255, 0, 0, 255}, {0, 0}},
                      {{20, 20}, {255, 0, 0, 255}, {0, 0}},
                      {{0, 20}, {255, 0, 0, 0}, {0, 0}}};
    batch.indices = {0, 1, 2, 0, 2, 3, 0, 1, 99};  // an index out of range is skipped
    RasterizeTriangles(batch, canvas.target, {10, 10}, {0, 0, 25, 25}, true);
    EXPECT_EQ(canvas.At(9, 15), 0xFF000000u);   // left of the moved ramp
    EXPECT_EQ(canvas.At(26, 15), 0xFF000000u);  // clipped away
    const int left = (canvas.At(11, 15) >> 16) & 255, mid = (canvas.At(20, 15) >> 16) & 255,
              right = (canvas.At(24, 15) >> 16) & 255;
    EXPECT_LT(left, 20);
    EXPECT_NEAR(mid, 134, 3);  // 10.5 of 20 pixels along
    EXPECT_NEAR(right, 185, 3);
    // Without blending the pixels are copied as they are, alpha included.
    Canvas copy(8, 8);
    MeshBatch one;
    AddFan(one, {{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {10, 20, 30, 40});
    RasterizeTriangles(one, copy.target, {0, 0}, {0, 0, 100, 100}, false);
    EXPECT_EQ(copy.Count(0x280A141Eu), 64);
}

}  // namespace
