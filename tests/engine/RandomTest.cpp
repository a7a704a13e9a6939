#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "../CaseName.h"
#include "engine/Random.h"

namespace engine {
namespace {

std::vector<int> Draws(std::uint64_t seed, int lo, int hi, int count) {
    Random::Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(lo, hi));
    return out;
}

// The numbers a seed gives are part of the game: a seeded script or balance run must play the
// same on every build. These were drawn once; the unit tests built for the browser (another
// standard library) check the very same lists.
TEST(Random, ASeedGivesTheSameNumbersWithEveryLibrary) {
    EXPECT_EQ(Draws(42, 0, 10, 8), (std::vector<int>{7, 6, 7, 1, 9, 0, 5, 3}));
    EXPECT_EQ(Draws(7, -1000, 1000, 4), (std::vector<int>{508, 898, -766, 783}));
    Random::Seed(42);
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i) floats.push_back(Random::Range(0.0f, 1.0f));
    EXPECT_EQ(floats, (std::vector<float>{0.755155504f, 0.639031351f, 0.752145171f}));
}

TEST(Random, ReseedingRepeatsTheSequence) {
    EXPECT_EQ(Draws(123456789, 0, 1000, 50), Draws(123456789, 0, 1000, 50));
    EXPECT_NE(Draws(1, 0, 1000, 50), Draws(2, 0, 1000, 50));
}

struct RangeCase {
    const char* name;
    int lo;
    int hi;
};

class RandomRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRange, StaysInItsRangeAndReachesBothEnds) {
    const auto [name, lo, hi] = GetParam();
    Random::Seed(99);
    bool sawLo = false;
    bool sawLast = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        sawLo = sawLo || v == lo;
        sawLast = sawLast || v == hi - 1;
    }
    // The whole int range is too wide to meet its ends by chance; its bounds above still hold.
    if (static_cast<long long>(hi) - lo <= 1000) {
        EXPECT_TRUE(sawLo);
        EXPECT_TRUE(sawLast);
    }
}

INSTANTIATE_TEST_SUITE_P(Random, RandomRange,
                         ::testing::Values(RangeCase{"one value", 5, 6}, RangeCase{"two values", 0, 2},
                                           RangeCase{"negative", -10, -3}, RangeCase{"across zero", -500, 500},
                                           RangeCase{"the whole int range", INT_MIN, INT_MAX}),
                         brontavo::test::CaseName{});

TEST(Random, AnEmptyRangeGivesItsStart) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(2.5f, -1.0f), 2.5f);
}

// Six values drawn 60000 times: each within 3 % of its share. A mapping with a bias (such as a
// plain modulo of a narrow draw) or one that skips a value fails this.
TEST(Random, EveryValueIsEquallyLikely) {
    Random::Seed(2024);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 6))];
    for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 6 * 0.03);
}

TEST(Random, FloatsStayInTheirRangeAndSpreadOverIt) {
    Random::Seed(5);
    float lowest = 10;
    float highest = -10;
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 2.99f);
}

}  // namespace
}  // namespace engine
