#pragma once
// The pixels of the last frame a render device drew, read once, for tests that check what is drawn
// where: by screen pixel (origin top-left) or at the screen point of a world position.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/math.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/render_device.h"

namespace ps::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;

    static Rgb Hex(uint32_t rgb) {
        return {static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                static_cast<int>(rgb & 0xff)};
    }
    /// Every channel within `tolerance` of `other`'s.
    bool Near(Rgb other, int tolerance = 12) const {
        return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
               std::abs(b - other.b) <= tolerance;
    }
    friend std::ostream& operator<<(std::ostream& out, Rgb c) {
        return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

class FramePixels {
  public:
    explicit FramePixels(ps::RenderDevice& device) : width(device.Width()) { ok = device.ReadPixels(rgba); }

    /// False when the device had no frame to read.
    bool Ok() const { return ok && width > 0 && !rgba.empty(); }
    int Width() const { return width; }
    int Height() const {
        return width > 0 ? static_cast<int>(rgba.size() / 4 / static_cast<size_t>(width)) : 0;
    }

    /// The pixel at `x`, `y` (clamped into the frame).
    Rgb At(int x, int y) const {
        if (!Ok()) return {};
        x = std::clamp(x, 0, Width() - 1);
        y = std::clamp(y, 0, Height() - 1);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    /// Whether the screen point of `world` lies inside the frame.
    bool Shows(const ps::Camera& camera, ps::Vector3 world) const {
        const ps::Vector3 screen = camera.WorldToScreenPoint(world);
        return screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(Width()) &&
               screen.y < static_cast<float>(Height());
    }
    /// Whether some pixel within `radius` of the screen point of `world` is within `tolerance` of `colour`.
    bool ShowsNear(const ps::Camera& camera, ps::Vector3 world, Rgb colour, int radius,
                   int tolerance = 12) const {
        const ps::Vector3 screen = camera.WorldToScreenPoint(world);
        for (int y = static_cast<int>(screen.y) - radius; y <= static_cast<int>(screen.y) + radius; ++y)
            for (int x = static_cast<int>(screen.x) - radius; x <= static_cast<int>(screen.x) + radius; ++x)
                if (x >= 0 && y >= 0 && x < Width() && y < Height() && At(x, y).Near(colour, tolerance))
                    return true;
        return false;
    }
    /// The pixel where `camera` shows the world point `world`.
    Rgb AtWorld(const ps::Camera& camera, ps::Vector3 world) const {
        const ps::Vector3 screen = camera.WorldToScreenPoint(world);
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

  private:
    std::vector<uint8_t> rgba;
    int width = 0;
    bool ok = false;
};

/// With POWERSPIRE_SCREENSHOT_DIR set, runs `engine` `frames` frames more and saves the last one there
/// as `name`, for a look.
inline void KeepScreenshotIfAsked(ps::Engine& engine, const std::string& name, int frames = 2) {
    const char* dir = std::getenv("POWERSPIRE_SCREENSHOT_DIR");
    if (!dir) return;
    std::string error;
    EXPECT_TRUE(
        ps::SaveScreenshotAfterFrames(engine, frames, (std::filesystem::path(dir) / name).string(), error))
        << error;
}

/// With POWERSPIRE_SCREENSHOT_DIR set, saves the backend's last frame there as `name`, for a look.
inline void KeepPictureIfAsked(ps::HeadlessRenderBackend& backend, const std::string& name) {
    const char* dir = std::getenv("POWERSPIRE_SCREENSHOT_DIR");
    if (!dir) return;
    std::string error;
    EXPECT_TRUE(backend.SavePng((std::filesystem::path(dir) / name).string(), error)) << error;
}

}  // namespace ps::test
