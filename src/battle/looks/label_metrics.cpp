#include "battle/looks/label_metrics.h"

#include <algorithm>

namespace ps {
namespace {

// Advances of the bold sans glyphs labels use, in em heights; other glyphs count as wide ones.
float Advance(char32_t c) {
    if (c >= U'0' && c <= U'9') return 0.70f;
    switch (c) {
        case U'-':
            return 0.42f;
        case U'.':
            return 0.38f;
        case U'x':
            return 0.66f;
        case U'$':
            return 0.70f;
        case U'\u00F7':
            return 1.13f;  // ÷, drawn larger than the digits
        default:
            return 0.84f;  // +, ^, √ and the rest
    }
}

}  // namespace

float LabelWidthEm(std::string_view text) {
    float width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length and its mask: C3 B7 has length 2, keeps 3 from
        // the lead and yields F7, the division sign.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        width += Advance(c);
        i += length;
    }
    return width;
}

float FitLabelSize(std::string_view text, float size, float maxWidth) {
    const float em = LabelWidthEm(text);
    // Empty text or no positive width leaves the size alone. Otherwise "1000" is 2.8 em, so a
    // width of 2.8 caps size 1.3 at 1.
    if (!(em > 0) || !(maxWidth > 0)) return size;
    return std::min(size, maxWidth / em);
}

}  // namespace ps
