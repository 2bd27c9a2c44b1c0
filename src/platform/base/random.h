#pragma once
// Seedable random source (mt19937 with our own range mapping, so sequences are the same on every
// compiler and standard library). Main thread only.
#include <cstdint>
#include <random>

namespace ps {

class Random {
  public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

    /// Restarts the sequence from `seed`.
    void Seed(uint32_t seed) { engine_.seed(seed); }
    /// Whole number in [minInclusive, maxExclusive); returns minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    /// Fraction in [minInclusive, maxInclusive]; with the bounds swapped, still between them.
    float Range(float minInclusive, float maxInclusive);
    /// Fraction in [0, 1], both ends included.
    float Value();
    /// Raw 32 random bits.
    uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }

    /// The process-wide source used by game code; tests re-seed it.
    static Random& Shared();

  private:
    std::mt19937 engine_;
};

}  // namespace ps
