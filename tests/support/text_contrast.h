#pragma once
// How well a text reads on a rendered frame: the frame with the text and the same frame without it
// give the text's pixels; those in the text's own colour are its fill, and the pixels just around
// the fill (two pixels out, past its anti-aliased edge) are what stands behind it: an outline, a
// plate, or the sky and clouds where there is neither. The contrast is WCAG's, of the fill colour
// against the median of those pixels' luminance.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/base/math.h"

namespace ps::test {

/// WCAG relative luminance of an sRGB colour given in 0..255 channels.
inline double RelativeLuminance(int r, int g, int b) {
    auto channel = [](int c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

/// WCAG contrast ratio of two luminances (1 to 21).
inline double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct TextContrast {
    int fillPixels = 0;    ///< pixels of the text in its own colour (0: not visible)
    int aroundPixels = 0;  ///< pixels measured around them
    double ratio = 0;      ///< fill colour against the median luminance around it
};

/// Measures the text of colour `colour` inside the box [x0, x1) x [y0, y1) of two RGBA frames of
/// `width` pixels a row: `with` shows the text, `without` the same frame without it.
inline TextContrast MeasureTextContrast(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without,
                                        int width, int height, int x0, int y0, int x1, int y1, Color colour) {
    TextContrast out;
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height);
    y1 = std::clamp(y1, 0, height);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 4 || h <= 4) return out;
    const int cr = static_cast<int>(std::lround(colour.r * 255)),
              cg = static_cast<int>(std::lround(colour.g * 255)),
              cb = static_cast<int>(std::lround(colour.b * 255));
    auto at = [&](const std::vector<uint8_t>& f, int x, int y) {
        return &f[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    };
    std::vector<uint8_t> fill(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* a = at(with, x, y);
            const uint8_t* c = at(without, x, y);
            const bool changed = std::abs(a[0] - c[0]) + std::abs(a[1] - c[1]) + std::abs(a[2] - c[2]) > 24;
            const bool own =
                std::abs(a[0] - cr) <= 40 && std::abs(a[1] - cg) <= 40 && std::abs(a[2] - cb) <= 40;
            if (changed && own) {
                fill[static_cast<size_t>(y - y0) * static_cast<size_t>(w) + static_cast<size_t>(x - x0)] = 1;
                ++out.fillPixels;
            }
        }
    if (out.fillPixels == 0) return out;
    auto isFill = [&](int x, int y) {
        return x >= x0 && x < x1 && y >= y0 && y < y1 &&
               fill[static_cast<size_t>(y - y0) * static_cast<size_t>(w) + static_cast<size_t>(x - x0)];
    };
    std::vector<double> around;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (isFill(x, y)) continue;
            // Two pixels from the fill, not one: the one between is the glyph's soft edge.
            bool nearOne = false, nearTwo = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    if (!isFill(x + dx, y + dy)) continue;
                    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) nearOne = true;
                    nearTwo = true;
                }
            if (nearTwo && !nearOne) {
                const uint8_t* p = at(with, x, y);
                around.push_back(RelativeLuminance(p[0], p[1], p[2]));
            }
        }
    out.aroundPixels = static_cast<int>(around.size());
    if (around.empty()) return out;
    std::nth_element(around.begin(), around.begin() + static_cast<long>(around.size() / 2), around.end());
    out.ratio = ContrastRatio(RelativeLuminance(cr, cg, cb), around[around.size() / 2]);
    return out;
}

}  // namespace ps::test
