// The offscreen rasterizer: exact coverage, shared edges drawn once, fans and quads drawn as polygons,
// clipping, colour interpolation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/render/mesh_builder.h"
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

// Every triangle of `batch` with its corners turned (b, c, a): the same triangles, in an order that no
// fan or quad is read from.
MeshBatch Turned(const MeshBatch& batch) {
    MeshBatch out = batch;
    for (size_t i = 0; i + 2 < out.indices.size(); i += 3)
        std::rotate(out.indices.begin() + static_cast<long>(i),
                    out.indices.begin() + static_cast<long>(i) + 1,
                    out.indices.begin() + static_cast<long>(i) + 3);
    return out;
}

struct OneBatch : MeshSink {
    MeshBatch batch;
    MeshBatch& Target(bool) override { return batch; }
};

TEST(SoftwareRasterizer, BandQuadsMatchTheirTriangles) {
    // Soft edges and outlines come as quads of two triangles on one colour plane, drawn as one polygon.
    OneBatch shapes;
    MeshBuilder builder;
    std::vector<Vector2> loop;
    BuildEllipsePath({40, 28}, 1, loop);
    builder.AddLoop(loop, Affine2{0.9f, 0.3f, -0.3f, 0.9f, 30.4f, 25.2f}, LoopKind::Convex,
                    {{230, 60, 60, 200}, {20, 20, 40, 255}, 2.5f, true}, shapes);
    BuildRoundedRectanglePath({30, 14}, 5, 1, loop);
    builder.AddLoop(loop, Affine2{1, 0, 0, 1, 58.7f, 55.1f}, LoopKind::Convex, {{60, 200, 90, 255}}, shapes);
    // Two triangles sharing an edge whose colours lie on no one plane: never drawn as one quad.
    MeshBatch& b = shapes.batch;
    const int base = static_cast<int>(b.vertices.size());
    for (const auto& [x, y, a] :
         {std::tuple{5.f, 60.f, 0}, {25.f, 62.f, 0}, {24.f, 78.f, 255}, {6.f, 77.f, 40}})
        b.vertices.push_back({{x, y}, {255, 255, 255, static_cast<Uint8>(a)}, {0, 0}});
    b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});

    Canvas quads(80, 80), triangles(80, 80);
    RasterizeTriangles(b, quads.target, {0, 0}, {0, 0, 80, 80}, true);
    RasterizeTriangles(Turned(b), triangles.target, {0, 0}, {0, 0, 80, 80}, true);
    int worst = 0;
    for (size_t i = 0; i < quads.pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>((quads.pixels[i] >> shift) & 255) -
                                             static_cast<int>((triangles.pixels[i] >> shift) & 255)));
    EXPECT_LE(worst, 1);  // rounding only: the same pixels, the same shading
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
    const auto red = [&](int x, int y) { return static_cast<int>((canvas.At(x, y) >> 16) & 255); };
    const int left = red(11, 15), mid = red(20, 15), right = red(24, 15);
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

TEST(SoftwareRasterizer, FarAndBrokenCornersAreSafe) {
    // Corners far beyond any target still cover what they should; a corner that is not a number
    // drops its triangle.
    Canvas canvas(8, 8);
    MeshBatch batch;
    const SDL_Color red{255, 0, 0, 255}, green{0, 255, 0, 255};
    batch.vertices = {{{-1e30f, -10}, red, {0, 0}},
                      {{1e30f, -10}, red, {0, 0}},
                      {{0, 1e30f}, red, {0, 0}},
                      {{1, 1}, green, {0, 0}},
                      {{7, 1}, green, {0, 0}},
                      {{4, std::nanf("")}, green, {0, 0}},
                      {{-3e9f, 2}, {0, 0, 255, 0}, {0, 0}},
                      {{3e9f, 2}, {0, 0, 255, 255}, {0, 0}},
                      {{0, 3e9f}, {0, 0, 255, 255}, {0, 0}}};
    batch.indices = {0, 1, 2, 3, 4, 5};
    RasterizeTriangles(batch, canvas.target, {0, 0}, {0, 0, 8, 8}, true);
    EXPECT_EQ(canvas.Count(0xFFFF0000u), 64);
    // A far ramp shades sensibly: half way across it is half way up.
    batch.indices = {6, 7, 8};
    RasterizeTriangles(batch, canvas.target, {0, 0}, {0, 0, 8, 8}, false);
    EXPECT_NEAR(static_cast<int>(canvas.At(4, 4) >> 24), 128, 2);
}

}  // namespace
