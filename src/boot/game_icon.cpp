#include "boot/game_icon.h"

#include <algorithm>

#include "platform/render/affine2.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/shape_path.h"
#include "platform/render/software_rasterizer.h"

namespace ps {
namespace {

constexpr SDL_Color kSkyTop{0x4A, 0x7F, 0xDB, 255}, kSkyBottom{0x27, 0x4B, 0xA3, 255};
constexpr SDL_Color kHill{0x5E, 0xA8, 0x44, 255}, kHillLight{0x79, 0xC2, 0x58, 255};
constexpr SDL_Color kBrick{0xD8, 0x74, 0x45, 255}, kBrickDark{0x8A, 0x3E, 0x22, 255};
constexpr SDL_Color kWindow{0x4A, 0x2C, 0x24, 255}, kStone{0x6B, 0x73, 0x85, 255};
constexpr SDL_Color kRoof{0xE0, 0x4B, 0x3B, 255}, kRoofDark{0x9C, 0x2B, 0x22, 255};
constexpr SDL_Color kFlag{0xFF, 0xCF, 0x4A, 255}, kPole{0x3B, 0x2A, 0x22, 255};

constexpr GameIconFile kFiles[] = {
    {"powerspire-16.png", 16, IconShape::Rounded, 1.0f},
    {"powerspire-24.png", 24, IconShape::Rounded, 1.0f},
    {"powerspire-32.png", 32, IconShape::Rounded, 1.0f},
    {"powerspire-48.png", 48, IconShape::Rounded, 0.92f},
    {"powerspire-64.png", 64, IconShape::Rounded, 0.92f},
    {"powerspire-128.png", 128, IconShape::Rounded, 0.92f},
    {"powerspire-256.png", 256, IconShape::Rounded, 0.92f},
    {"powerspire-512.png", 512, IconShape::Rounded, 0.92f},
    {"web/favicon-32.png", 32, IconShape::Rounded, 1.0f},
    {"web/icon-192.png", 192, IconShape::Rounded, 0.92f},
    {"web/icon-512.png", 512, IconShape::Rounded, 0.92f},
    // A maskable icon keeps its picture inside the middle 80 % circle; Apple rounds its own corners.
    {"web/icon-maskable-512.png", 512, IconShape::FullBleed, 0.72f},
    {"web/apple-touch-icon.png", 180, IconShape::FullBleed, 0.84f},
};

// Draws shapes given in a unit square (y down) one after the other into ARGB pixels.
class IconCanvas : public MeshSink {
  public:
    IconCanvas(int size, float contentScale)
        : size_(size), scale_(contentScale), pixels_(static_cast<size_t>(size) * static_cast<size_t>(size)) {}

    MeshBatch& Target(bool) override { return batch_; }

    void Sky(SDL_Color top, SDL_Color bottom) {
        const float s = static_cast<float>(size_);
        const SDL_Vertex corners[] = {
            {{0, 0}, top, {}}, {{s, 0}, top, {}}, {{s, s}, bottom, {}}, {{0, s}, bottom, {}}};
        batch_.vertices.assign(std::begin(corners), std::end(corners));
        batch_.indices = {0, 1, 2, 0, 2, 3};
        Flush(false);
    }
    void RoundedBox(float x0, float y0, float x1, float y1, float radius, SDL_Color colour) {
        BuildRoundedRectanglePath({x1 - x0, y1 - y0}, radius, PixelsPerUnit(), loop_);
        Fill({(x0 + x1) / 2, (y0 + y1) / 2}, LoopKind::Convex, colour);
    }
    void Circle(float cx, float cy, float radius, SDL_Color colour) {
        BuildEllipsePath({2 * radius, 2 * radius}, PixelsPerUnit(), loop_);
        Fill({cx, cy}, LoopKind::Convex, colour);
    }
    void Triangle(Vector2 a, Vector2 b, Vector2 c, SDL_Color colour) {
        loop_ = {a, b, c};
        Fill({0, 0}, LoopKind::Convex, colour);
    }
    /// Leaves only what lies inside a rounded square of the whole canvas: the corners turn clear.
    void CutRoundedCorners(float radius) {
        std::vector<uint32_t> picture = pixels_;
        std::fill(pixels_.begin(), pixels_.end(), 0u);
        const float keepScale = scale_;
        scale_ = 1.0f;
        RoundedBox(0, 0, 1, 1, radius, SDL_Color{255, 255, 255, 255});
        scale_ = keepScale;
        for (size_t i = 0; i < pixels_.size(); ++i)
            pixels_[i] = (pixels_[i] & 0xFF000000u) | (picture[i] & 0x00FFFFFFu);
    }
    std::vector<uint8_t> Rgba() const {
        std::vector<uint8_t> out;
        out.reserve(pixels_.size() * 4);
        for (uint32_t p : pixels_)
            for (int shift : {16, 8, 0, 24}) out.push_back(static_cast<uint8_t>(p >> shift));
        return out;
    }

  private:
    float PixelsPerUnit() const { return static_cast<float>(size_) * scale_; }
    void Fill(Vector2 centre, LoopKind kind, SDL_Color colour) {
        const float s = static_cast<float>(size_);
        // Unit square to pixels, scaled about its middle.
        const Affine2 toScreen = Affine2::Translate({s * (0.5f + (centre.x - 0.5f) * scale_),
                                                     s * (0.5f + (centre.y - 0.5f) * scale_)}) *
                                 Affine2::Scale({PixelsPerUnit(), PixelsPerUnit()});
        FillStyle style;
        style.fill = colour;
        builder_.AddLoop(loop_, toScreen, kind, style, *this);
        Flush(true);
    }
    void Flush(bool blend) {
        const PixelTarget target{pixels_.data(), size_, size_, size_};
        RasterizeTriangles(batch_, target, {0, 0}, PixelRect{0, 0, size_, size_}, blend);
        batch_.Clear();
    }

    int size_;
    float scale_;
    std::vector<uint32_t> pixels_;
    MeshBuilder builder_;
    MeshBatch batch_;
    std::vector<Vector2> loop_;
};

}  // namespace

std::vector<uint8_t> DrawGameIcon(int size, IconShape shape, float contentScale) {
    IconCanvas canvas(std::max(size, 1), contentScale);
    canvas.Sky(kSkyTop, kSkyBottom);
    canvas.Circle(0.5f, 1.62f, 0.90f, kHill);
    canvas.Circle(0.5f, 1.66f, 0.90f, kHillLight);
    canvas.RoundedBox(0.26f, 0.80f, 0.74f, 0.86f, 0.02f, kStone);
    canvas.RoundedBox(0.31f, 0.36f, 0.69f, 0.82f, 0.02f, kBrickDark);
    canvas.RoundedBox(0.33f, 0.38f, 0.67f, 0.80f, 0.015f, kBrick);
    canvas.RoundedBox(0.37f, 0.43f, 0.63f, 0.57f, 0.03f, kWindow);
    canvas.RoundedBox(0.37f, 0.63f, 0.63f, 0.77f, 0.03f, kWindow);
    canvas.RoundedBox(0.31f, 0.585f, 0.69f, 0.615f, 0.01f, kBrickDark);
    canvas.Triangle({0.25f, 0.40f}, {0.50f, 0.16f}, {0.75f, 0.40f}, kRoofDark);
    canvas.Triangle({0.28f, 0.38f}, {0.50f, 0.19f}, {0.72f, 0.38f}, kRoof);
    canvas.RoundedBox(0.49f, 0.06f, 0.51f, 0.20f, 0.005f, kPole);
    canvas.Triangle({0.51f, 0.065f}, {0.63f, 0.10f}, {0.51f, 0.135f}, kFlag);
    if (shape == IconShape::Rounded) canvas.CutRoundedCorners(0.2f);
    return canvas.Rgba();
}

std::span<const GameIconFile> GameIconFiles() {
    return kFiles;
}

}  // namespace ps
