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
    const auto dr = static_cast<int>((dst >> 16) & 255), dg = static_cast<int>((dst >> 8) & 255),
               db = static_cast<int>(dst & 255), da = static_cast<int>(dst >> 24);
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
        // Div255 as (x * 257) >> 16: the same bits in one multiply.
        const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, inv), src), half);
        return _mm_mulhi_epu16(x, _mm_set1_epi16(257));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = mix(_mm_unpacklo_epi8(d, zero)), hi = mix(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) p[i] = BlendArgb(p[i], r, g, b, a);
}

/// Alpha of a ramp value: rounded, clamped to [0, 255]; 0 for a NaN.
inline int RampAlpha(float v) {
    // Adds a half and truncates, as the four-lane path below does, so a pixel comes out the same whichever
    // path draws it; v is positive here, where that is rounding.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return !(v > 0) ? 0 : (v >= 255 ? 255 : static_cast<int>(v + 0.5f));
}

#if defined(__SSE2__)
/// One colour blended over four pixels, each by its own alpha (four 32-bit lanes in [0, 255]).
class BlendFour {
  public:
    BlendFour(int r, int g, int b)
        : colour(_mm_set_epi16(255, static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 255,
                               static_cast<short>(r), static_cast<short>(g), static_cast<short>(b))) {}
    __m128i operator()(__m128i dst, __m128i alpha) const {
        const __m128i a16 = _mm_unpacklo_epi16(_mm_packs_epi32(alpha, alpha), _mm_packs_epi32(alpha, alpha));
        const __m128i zero = _mm_setzero_si128();
        return _mm_packus_epi16(Mix(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(a16, a16)),
                                Mix(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(a16, a16)));
    }

  private:
    __m128i Mix(__m128i d, __m128i a) const {
        const __m128i x =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)),
                                        _mm_mullo_epi16(colour, a)),
                          _mm_set1_epi16(128));
        return _mm_mulhi_epu16(x, _mm_set1_epi16(257));
    }
    __m128i colour;
};

inline __m128i Load4(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store4(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

/// One colour whose alpha runs from `alpha` by `step` a pixel over `count` pixels (a soft edge): blended,
/// or copied with that alpha. Blending with alpha 0 or 255 gives the pixel or the colour exactly, so no
/// pixel needs a branch.
inline void FillAlphaRamp(uint32_t* p, int count, int r, int g, int b, float alpha, float step, bool blend) {
    const uint32_t rgb = PackArgb(r, g, b, 0);
    int i = 0;
#if defined(__SSE2__)
    const BlendFour mix(r, g, b);
    __m128 v = _mm_add_ps(_mm_set1_ps(alpha), _mm_mul_ps(_mm_set1_ps(step), _mm_set_ps(3, 2, 1, 0)));
    const __m128 step4 = _mm_set1_ps(4 * step);
    for (; i + 4 <= count; i += 4, v = _mm_add_ps(v, step4)) {
        // Four alphas, rounded and clamped like RampAlpha (a NaN comes out as 0).
        const __m128i a = _mm_cvttps_epi32(
            _mm_add_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255)), _mm_set1_ps(0.5f)));
        Store4(p + i, blend ? mix(Load4(p + i), a)
                            : _mm_or_si128(_mm_slli_epi32(a, 24), _mm_set1_epi32(static_cast<int>(rgb))));
    }
#endif
    for (; i < count; ++i) {
        const int a = RampAlpha(alpha + step * static_cast<float>(i));
        p[i] = blend ? BlendArgb(p[i], r, g, b, a) : (rgb | static_cast<uint32_t>(a) << 24);
    }
}

/// One colour blended over `count` pixels, each by `a` times the alpha of its pixel in `mask` (ARGB8888,
/// such as rendered text).
inline void BlendMasked(uint32_t* p, const uint32_t* mask, int count, int r, int g, int b, int a) {
    int i = 0;
#if defined(__SSE2__)
    const BlendFour mix(r, g, b);
    const __m128i scale = _mm_set1_epi16(static_cast<short>(a));
    for (; i + 4 <= count; i += 4) {
        const __m128i m = _mm_srli_epi32(Load4(mask + i), 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(m, _mm_setzero_si128())) == 0xFFFF) continue;  // clear
        // Div255(m * a) in 16-bit lanes, back to 32.
        const __m128i x =
            _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_packs_epi32(m, m), scale), _mm_set1_epi16(128)),
                            _mm_set1_epi16(257));
        Store4(p + i, mix(Load4(p + i), _mm_unpacklo_epi16(x, _mm_setzero_si128())));
    }
#endif
    for (; i < count; ++i) {
        const int m = static_cast<int>(mask[i] >> 24);
        if (m) p[i] = BlendArgb(p[i], r, g, b, Div255(m * a));
    }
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
