#include "engine/Random.h"

namespace engine {

// The engine's raw output is the same everywhere (the standard fixes mt19937_64's sequence), but
// the standard library's distributions are not: each library maps it to a range its own way. The
// ranges are made here instead, so a seeded run plays the same game with any library, on the
// desktop and in the browser alike.

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

namespace {

// The 128-bit product of two 64-bit numbers, as its high and low halves (no 128-bit type needed).
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

Wide Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t cross = (lowLow >> 32) + (aHigh * bLow & 0xffffffffu) + aLow * bHigh;
    return {aHigh * bHigh + (aHigh * bLow >> 32) + (cross >> 32), (cross << 32) | (lowLow & 0xffffffffu)};
}

}  // namespace

std::uint64_t Random::Below(std::uint64_t bound) {
    // Lemire's multiply-and-shift over a whole 64-bit draw: the high half of draw * bound lands
    // in [0, bound); the draws whose low half falls under 2^64 mod bound are redrawn, which leaves
    // every value exactly as likely as every other. (GCC's library maps this engine the same way,
    // so desktop runs seeded before keep their numbers.)
    Wide product = Multiply(Engine()(), bound);
    if (product.low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        while (product.low < threshold) product = Multiply(Engine()(), bound);
    }
    return product.high;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits: every value a float holds in [0, 1) at an even step, so the sum stays exact.
    const float unit = static_cast<float>(Engine()() >> 40) * 0x1p-24f;
    const float value = minInclusive + unit * (maxInclusive - minInclusive);
    // Rounding of the product may reach the upper end; the range keeps it, as documented.
    return value > maxInclusive ? maxInclusive : value;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

}  // namespace engine
