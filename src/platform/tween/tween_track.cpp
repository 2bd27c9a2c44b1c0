/*
 * Computes what a tween writes at a given progress. Begin must run before Apply, because it fixes
 * the start value and turns a relative end into an absolute one; Apply then derives each value
 * from those stored numbers and not from the previous step, so errors do not build up.
 */
#include "platform/tween/tween_track.h"

#include <cmath>

#include "platform/tween/ease.h"

namespace ps {

namespace {

// Oscillation for punches: 0 at the start and the end, `vibrato` half swings in between, the
// swings shrinking linearly; swings past the start are scaled by elasticity.
float PunchWave(float x, int vibrato, float elasticity) {
    // Progress outside the range, as from an overshooting ease, also gives 0. With vibrato 2, x =
    // 0.25 gives 0.75 and x = 0.75 gives -0.25 times elasticity.
    if (x <= 0 || x >= 1) return 0;
    float s = ease::detail::Sin(x * ease::detail::kPi * static_cast<float>(vibrato));
    if (s < 0) s *= elasticity;
    return s * (1 - x);
}

// Deterministic value in [-1, 1] for (seed, step, channel).
float Noise(uint32_t seed, uint32_t step, uint32_t channel) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(step) * 3 + channel);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly: 0 maps to -1, 2^23 to 0, and the result stays just
    // below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

}  // namespace

// Overwrites `end` when relative, so a second call would add the start again. Punch and Shake
// ignore `relative`, as their amounts are offsets already.
void TweenTrack::Begin() {
    if (!drives()) return;
    start = hasFrom ? from : get();
    if (!relative) return;
    if (kind == TrackKind::Slerp) {
        end = TweenValue(start.AsQuaternion() * end.AsQuaternion());
    } else if (kind == TrackKind::Lerp) {
        end = start + end;
    }
}

void TweenTrack::Apply(float e) const {
    switch (kind) {
        case TrackKind::None:
            return;
        case TrackKind::Lerp:
            set(TweenValue::Lerp(start, end, e));
            return;
        case TrackKind::Slerp:
            // Writes the stored ends as they are, free of interpolation rounding.
            if (e == 1)
                set(end);
            else if (e == 0)
                set(start);
            else
                set(TweenValue(Quaternion::Slerp(start.AsQuaternion(), end.AsQuaternion(), e)));
            return;
        case TrackKind::Punch: {
            const float w = PunchWave(e, vibrato, elasticity);
            TweenValue v = start;
            for (int i = 0; i < 4; ++i) v.v[i] += amount.v[i] * w;
            set(v);
            return;
        }
        case TrackKind::Shake: {
            TweenValue v = start;
            if (e > 0 && e < 1) {
                // With vibrato 10, e = 0.37 gives step 3 and fade 0.63. The random direction holds
                // until e reaches 0.4 while its size shrinks.
                const auto step = static_cast<uint32_t>(e * static_cast<float>(vibrato));
                const float fade = 1 - e;
                for (int i = 0; i < 4; ++i)
                    v.v[i] += amount.v[i] * fade * Noise(seed, step, static_cast<uint32_t>(i));
            }
            set(v);
            return;
        }
    }
}

}  // namespace ps
