#pragma once
// Reading back pixels of an offscreen frame in render tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/render_device.h"

namespace ps::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class Pixels {
  public:
    Pixels() = default;
    Pixels(std::vector<uint8_t> rgba, int width, int height)
        : data_(std::move(rgba)), width_(width), height_(height) {}
    static Pixels Read(RenderDevice& device) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(device.ReadPixels(rgba));
        return Pixels(std::move(rgba), device.Width(), device.Height());
    }
    Rgba At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
        return {data_[i], data_[i + 1], data_[i + 2], data_[i + 3]};
    }
    int width() const { return width_; }
    const std::vector<uint8_t>& data() const { return data_; }
    int height() const { return height_; }
    /// Pixels in the box whose colour is within `tolerance` of `c` on every channel.
    int Count(int x0, int y0, int x1, int y1, Rgba c, int tolerance = 40) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Near(At(x, y), c, tolerance)) ++n;
        return n;
    }
    static bool Near(Rgba p, Rgba c, int tolerance = 40) {
        return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
               std::abs(p.b - c.b) <= tolerance;
    }

  private:
    std::vector<uint8_t> data_;
    int width_ = 0, height_ = 0;
};

inline ::testing::AssertionResult IsColor(Rgba p, Rgba c, int tolerance = 40) {
    if (Pixels::Near(p, c, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << "," << p.g << "," << p.b << ") is not near ("
                                         << c.r << "," << c.g << "," << c.b << ")";
}

}  // namespace ps::test
