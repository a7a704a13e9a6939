#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform random numbers for game code; tests and the headless runner seed it. A seed gives the
// same numbers with every standard library (the ranges are made here, not by <random>'s
// distributions, which differ between libraries).
class Random {
public:
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    static void Seed(std::uint64_t seed);

private:
    static std::mt19937_64& Engine();
    // An unbiased integer in [0, bound), bound > 0.
    static std::uint64_t Below(std::uint64_t bound);
};

}  // namespace engine
