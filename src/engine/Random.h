#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform random integers for game code; tests and the headless runner seed it.
class Random {
public:
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    static void Seed(std::uint64_t seed);

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
