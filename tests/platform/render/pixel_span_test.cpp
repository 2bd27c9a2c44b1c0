// Row blends four pixels at a time: every lane, and the one to three pixels left over, must give the
// bits of the one-pixel formula.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/pixel_span.h"

using namespace ps;

namespace {

// A row of distinct pixels, alpha included, so that a lane or channel out of place shows.
std::vector<uint32_t> Row(int n) {
    std::vector<uint32_t> row(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        row[static_cast<size_t>(i)] = PackArgb((i * 37) & 255, (i * 91 + 13) & 255, (i * 53 + 200) & 255,
                                               i % 3 == 0 ? 255 : (i * 29) & 255);
    return row;
}

TEST(PixelSpan, RowBlendsMatchTheOnePixelFormula) {
    const int r = 250, g = 120, b = 7;
    for (int count = 1; count <= 9; ++count) {
        SCOPED_TRACE(count);
        for (int a : {1, 77, 128, 254}) {
            std::vector<uint32_t> got = Row(count), want = Row(count);
            BlendSpan(got.data(), count, r, g, b, a);
            for (uint32_t& p : want) p = BlendArgb(p, r, g, b, a);
            EXPECT_EQ(got, want) << "uniform alpha " << a;
        }
        // Ramps cross 0 and 255 (clamped), blended and copied.
        for (const auto& [start, step] : {std::pair{-40.0f, 37.5f}, std::pair{300.0f, -61.0f}}) {
            std::vector<uint32_t> got = Row(count), want = Row(count), copied(static_cast<size_t>(count));
            FillAlphaRamp(got.data(), count, r, g, b, start, step, true);
            FillAlphaRamp(copied.data(), count, r, g, b, start, step, false);
            for (int i = 0; i < count; ++i) {
                const int a = RampAlpha(start + step * static_cast<float>(i));
                EXPECT_EQ(got[i], BlendArgb(want[i], r, g, b, a)) << "ramp pixel " << i;
                EXPECT_EQ(copied[i], PackArgb(r, g, b, a)) << "copied ramp pixel " << i;
            }
        }
        // Text: the mask's alpha times the colour's; clear mask pixels leave the row alone.
        std::vector<uint32_t> mask = Row(count);
        if (count > 4)
            for (int i = 0; i < 4; ++i) mask[i] &= 0x00FFFFFFu;
        std::vector<uint32_t> got = Row(count), want = Row(count);
        BlendMasked(got.data(), mask.data(), count, r, g, b, 200);
        for (int i = 0; i < count; ++i)
            want[i] = BlendArgb(want[i], r, g, b, Div255(static_cast<int>(mask[i] >> 24) * 200));
        EXPECT_EQ(got, want);
    }
    // A ramp that is not a number draws nothing rather than garbage.
    std::vector<uint32_t> row = Row(5);
    const std::vector<uint32_t> before = row;
    FillAlphaRamp(row.data(), 5, r, g, b, std::nanf(""), 1.0f, true);
    EXPECT_EQ(row, before);
}

}  // namespace
