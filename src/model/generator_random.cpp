#include "model/generator_random.h"

namespace ps {

uint64_t MixSeed(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t GeneratorRandom::Next() {
    const uint64_t z = MixSeed(state);
    state += 0x9E3779B97F4A7C15ull;
    return z;
}

int GeneratorRandom::Range(int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low));
}

float GeneratorRandom::Fraction(float low, float high) {
    const double unit = static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53);
    return static_cast<float>(low + (high - low) * unit);
}

}  // namespace ps
