#pragma once
// Runs of ARGB8888 pixels in one row: packing, filling and blending by source alpha like
// SDL_BLENDMODE_BLEND. The uniform blend works four pixels at a time with SSE2 where the compiler has it
// and falls back to plain C++ elsewhere (the browser build); both give the same bits.
#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ps {

inline uint32_t PackArgb(int r, int g, int b, int a) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
           (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

/// x / 255 rounded, for x in [0, 255 * 255].
inline int Div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// dst = src * a + dst * (1 - a); alpha = a + dstAlpha * (1 - a).
inline uint32_t BlendArgb(uint32_t dst, int r, int g, int b, int a) {
    const int ia = 255 - a;
    const int dr = (dst >> 16) & 255, dg = (dst >> 8) & 255, db = dst & 255, da = static_cast<int>(dst >> 24);
    return PackArgb(Div255(r * a + dr * ia), Div255(g * a + dg * ia), Div255(b * a + db * ia),
                    a + Div255(da * ia));
}

/// Blends one colour over `count` pixels (0 < a < 255).
inline void BlendSpan(uint32_t* p, int count, int r, int g, int b, int a) {
    int i = 0;
#if defined(__SSE2__)
    // Channels as 16-bit lanes in memory order (blue, green, red, alpha); alpha blends as the value 255,
    // which gives a + dstAlpha * (1 - a) exactly.
    const __m128i src =
        _mm_set_epi16(static_cast<short>(255 * a), static_cast<short>(r * a), static_cast<short>(g * a),
                      static_cast<short>(b * a), static_cast<short>(255 * a), static_cast<short>(r * a),
                      static_cast<short>(g * a), static_cast<short>(b * a));
    const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i zero = _mm_setzero_si128();
    auto mix = [&](__m128i d) {
        __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, inv), src), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = mix(_mm_unpacklo_epi8(d, zero)), hi = mix(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) p[i] = BlendArgb(p[i], r, g, b, a);
}

/// Alpha of a ramp value: rounded, clamped to [0, 255].
inline int RampAlpha(float v) {
    return v <= 0 ? 0 : (v >= 255 ? 255 : static_cast<int>(v + 0.5f));
}

/// One colour whose alpha runs from `alpha` by `step` a pixel over `count` pixels (a soft edge): blended,
/// or copied with that alpha. Blending with alpha 0 or 255 gives the pixel or the colour exactly, so no
/// pixel needs a branch.
inline void FillAlphaRamp(uint32_t* p, int count, int r, int g, int b, float alpha, float step, bool blend) {
    const uint32_t rgb = PackArgb(r, g, b, 0);
#if defined(__SSE2__)
    const __m128 steps = _mm_mul_ps(_mm_set1_ps(step), _mm_set_ps(3, 2, 1, 0));
    const __m128 step4 = _mm_set1_ps(4 * step);
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255), half = _mm_set1_ps(0.5f);
    const __m128i colour =
        _mm_set_epi16(255, static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 255,
                      static_cast<short>(r), static_cast<short>(g), static_cast<short>(b));
    const __m128i full = _mm_set1_epi16(255), round = _mm_set1_epi16(128), izero = _mm_setzero_si128();
    const __m128i rgb4 = _mm_set1_epi32(static_cast<int>(rgb));
    auto mix = [&](__m128i d, __m128i a) {
        const __m128i x = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), _mm_mullo_epi16(colour, a)), round);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    __m128 v = _mm_add_ps(_mm_set1_ps(alpha), steps);
    for (int i = 0; i < count; i += 4) {
        // Four alphas, rounded and clamped like RampAlpha (a NaN comes out as 0).
        const __m128i a = _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(v, zero), top), half));
        v = _mm_add_ps(v, step4);
        const int n = std::min(count - i, 4);
        uint32_t held[4] = {};
        uint32_t* q = p + i;
        if (n < 4) {
            std::copy(q, q + n, held);
            q = held;
        }
        __m128i out;
        if (blend) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i a16 = _mm_unpacklo_epi16(_mm_packs_epi32(a, a), _mm_packs_epi32(a, a));
            const __m128i lo = mix(_mm_unpacklo_epi8(d, izero), _mm_unpacklo_epi32(a16, a16));
            const __m128i hi = mix(_mm_unpackhi_epi8(d, izero), _mm_unpackhi_epi32(a16, a16));
            out = _mm_packus_epi16(lo, hi);
        } else {
            out = _mm_or_si128(_mm_slli_epi32(a, 24), rgb4);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q), out);
        if (n < 4) std::copy(held, held + n, p + i);
    }
#else
    for (int i = 0; i < count; ++i, alpha += step) {
        const int a = RampAlpha(alpha);
        p[i] = blend ? BlendArgb(p[i], r, g, b, a) : (rgb | static_cast<uint32_t>(a) << 24);
    }
#endif
}

/// One colour over `count` pixels: copied when opaque or not blending, else blended.
inline void FillSpan(uint32_t* p, int count, int r, int g, int b, int a, bool blend) {
    if (count <= 0) return;
    if (!blend || a == 255)
        std::fill(p, p + count, PackArgb(r, g, b, a));
    else if (a > 0)
        BlendSpan(p, count, r, g, b, a);
}

}  // namespace ps
