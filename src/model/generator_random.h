#pragma once
// A small random source with a fixed algorithm (SplitMix64), so generated levels are the same on
// every machine and with every standard library.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ps {

class GeneratorRandom {
  public:
    explicit GeneratorRandom(uint64_t seed) : state(seed) {}
    uint64_t Next();
    /// A whole number in [low, high) (low when the range is empty).
    int Range(int low, int high);
    /// A fraction in [low, high].
    float Fraction(float low, float high);
    /// True with probability `p`.
    bool Chance(float p) { return Fraction(0, 1) < p; }
    /// An element of a non-empty `items`.
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
    }
    /// `items` in a random order.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(Range(0, i + 1))]);
    }

  private:
    uint64_t state;
};

/// Scrambles `x` (the SplitMix64 finaliser): seeds of neighbouring levels lie far apart.
uint64_t MixSeed(uint64_t x);

}  // namespace ps
