/*
 * Turns raw 32-bit engine draws into ranged values. Each draw advances the engine, so the order of
 * calls decides what later callers get.
 */
#include "platform/base/random.h"

#include <algorithm>

namespace ps {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened because INT_MIN to INT_MAX spans 4294967295, more than an int holds. With span 3 the
    // limit is 4294967295, so a single draw value is retried.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float lo = std::min(minInclusive, maxInclusive), hi = std::max(minInclusive, maxInclusive);
    const double v = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * Value();
    // Rounding to float may step past a bound.
    return std::clamp(static_cast<float>(v), lo, hi);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace ps
