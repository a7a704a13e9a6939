/*
 * Tests how numbers, times and durations are turned into text for the player. Fixed tables pin the
 * edge cases by hand, and two long loops compare FormatNumber with a step-by-step reference, once
 * on random values and once right beside the powers of a thousand. Doubles and LargeNumber amounts
 * follow different rules, truncation against rounding, so each has its own table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "LargeNumberReference.h"
#include "core/Utils.h"
#include "engine/WallClock.h"

namespace Scripts {
namespace {

constexpr int kRandomCases = 200'000;

// Builds m * 10^x, for amounts that a double could not hold.
LargeNumber P(double m, std::int64_t x) {
    return LargeNumber::FromParts(m, x);
}

TEST(Utils, UnitsAndTheFirstLetter) {
    // The key is the number of thousand steps. From step 5 (1e15) on, two letters take over,
    // starting with "aa".
    const std::map<std::int32_t, std::string> expected{{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
    EXPECT_EQ(Utils::units(), expected);
    EXPECT_EQ(Utils::charA, 'a');
}

TEST(Utils, FormatNumberOfADoubleTruncates) {
    struct Case {
        double value;
        const char* text;
    };
    // Digits past the second decimal are cut: 1999 is 1.999K and shows 1.99K. Values below 1 show
    // 0, negative ones included. The letters count from step 5: 1e93 is step 31, so 31 - 5 = 26 is
    // one full round of the second letter and gives "ba".
    const Case cases[] = {
        {0.5, "0"},           {-3, "0"},           {1, "1"},          {999, "999"},      {1999, "1.99K"},
        {2.5e6, "2.5M"},      {999.999, "999.99"}, {1000, "1K"},      {1234.5, "1.23K"}, {1e12, "1T"},
        {4.56e17, "456aa"},   {1e18, "1ab"},       {7.5e92, "750az"}, {1e93, "1ba"},     {1.7e308, "170dt"},
        {1.25e211, "12.5cn"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::FormatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(Utils::FormatNumber(std::nan("")), "NaN");
    EXPECT_EQ(Utils::FormatNumber(INFINITY), "Infinity");
}

TEST(Utils, FormatNumberOfAnAmountRounds) {
    struct Case {
        LargeNumber value;
        const char* text;
    };
    // The unit is chosen before rounding, so 999.999 becomes "1000" and not "1K". Unlike a plain
    // double, an amount keeps its sign and its fractions below 1. For 10^2042 the step is 680, and
    // 680 - 5 = 675 = 25 * 26 + 25 is "zz", the last pair of letters.
    const Case cases[] = {
        {LargeNumber(0), "0"},
        {LargeNumber(1234), "1.23K"},
        {LargeNumber(1.5e7), "15M"},
        {LargeNumber(2.5e12), "2.5T"},
        {P(1, 15), "1aa"},
        {LargeNumber(4.56e17), "456aa"},
        {P(1, 18), "1ab"},
        {LargeNumber(-1500), "-1.5K"},
        {LargeNumber(0.25), "0.25"},
        {LargeNumber(999.999), "1000"},
        {LargeNumber(1005),
         "1.01K"},  // 1.005K is stored as 1.00499...: halves count as the player reads them
        {LargeNumber(0.004), "0"},
        {LargeNumber(0.005), "0.01"},
        {LargeNumber(-0.25), "-0.25"},
        {P(1.125, 3), "1.13K"},
        {P(9.999, 5), "999.9K"},
        {P(9.99999, 5), "1000K"},
        {P(1, 90), "1az"},
        {P(1, 93), "1ba"},
        {P(1, 2042), "100zz"},
        {P(1, 2043), "1{a"},  // past "z" into the next character codes
        {LargeNumber::NaN(), "NaN"},
        {LargeNumber::PositiveInfinity(), "Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::FormatNumber(c.value), c.text) << c.value.ToString();
}

// The exponent is worked out backwards from the letter: five units have fixed names, each first
// letter spans 26 units and a unit is three powers of ten. For 'b' that is 3 * (5 + 26) = 93, the
// "1ba" of the test above.
TEST(Utils, FormatNumberOfHugeExponentsShowsLettersWhileTheyAreCharacters) {
    // The first letter of the unit for a first code point c (second letter "a").
    const auto amount = [](std::int64_t c) { return P(1, 3 * (5 + 26 * (c - 'a'))); };
    struct Case {
        LargeNumber value;
        std::string text;
    };
    // The expected letters are UTF-8 bytes. The literals are split because a hex escape would
    // otherwise swallow the "a" that follows it.
    const Case cases[] = {
        {amount(0xE9), "1\xC3\xA9"
                       "a"},
        {amount(0xD7FF), "1\xED\x9F\xBF"
                         "a"},
        {amount(0xE000), "1\xEE\x80\x80"
                         "a"},
        // The thousands step goes through a float: out there it lands one unit lower.
        {amount(0x10FFFF), "1\xF4\x8F\xBF\xBE"
                           "z"},
        // No character: surrogates and past U+10FFFF show the "E" form.
        {amount(0xD800), amount(0xD800).ToString()},
        {amount(0xDFFF), amount(0xDFFF).ToString()},
        {amount(0x110000), amount(0x110000).ToString()},
        {P(1, 2'147'483'648LL), "1e+2147483648"},
        {P(2, 4'000'000'000'000'000'000LL), "2e+4000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::FormatNumber(c.value), c.text) << c.value.ToString();
}

TEST(Utils, TimestampIsWholeSecondsInSixtyFourBits) {
    struct Case {
        double clock;
        std::int64_t seconds;
    };
    // Fractions are cut towards zero, so -1.5 gives -1 and not -2.
    const Case cases[] = {
        {1'700'000'000.9, 1'700'000'000},
        {2147483647.0, 2147483647},
        {2147483648.0, 2147483648},    // 2038: no wrap
        {4294967296.0 + 5.5, 4294967301},  // 2106
        {-1.5, -1},
        {1e300, std::numeric_limits<std::int64_t>::max()},  // a broken clock reads as the end of the range
        {-1e300, std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // Declared before the scope object that installs it, so it is destroyed after it.
    engine::ManualWallClock clock;
    engine::ScopedWallClock installed(clock);
    for (const Case& c : cases) {
        clock.Set(c.clock);
        EXPECT_EQ(Utils::timestamp(), c.seconds) << c.clock;
    }
}

TEST(Utils, FormatDuration) {
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    // At most two units are shown and the rest is dropped: 90061 is a day, an hour, a minute and a
    // second, and shows "1d 1h". Days are the largest unit, so 367 of them stay days.
    const Case cases[] = {{0, "0s"},         {9, "9s"},         {59, "59s"},     {60, "1m 0s"},
                          {125, "2m 5s"},    {3599, "59m 59s"}, {3600, "1h 0m"}, {3725, "1h 2m"},
                          {86399, "23h 59m"}, {86400, "1d 0h"}, {90061, "1d 1h"},
                          {31'739'940, "367d 8h"}, {std::numeric_limits<std::int32_t>::max(), "24855d 3h"}, {-5, "-5s"}};
    for (const Case& c : cases) EXPECT_EQ(Utils::formatDuration(c.seconds), c.text) << c.seconds;
}

TEST(Utils, FormatNumberIsIdenticalToTheStepByStepRules) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 rng(21);
    std::uniform_real_distribution<double> exponent(-3, 300);
    for (int i = 0; i < kRandomCases; ++i) {
        LargeNumber v = reference::RandomOperand(rng);
        // The last exponent with two plain letters is 2042, so a remainder below 2000 stays under
        // it.
        if (v.exponent > 2000 || v.exponent < -2000) v.exponent %= 2000;  // keep the letters ASCII
        ASSERT_EQ(Utils::FormatNumber(v), reference::FormatNumber(v)) << v.ToString();
        const double d = reference::RandomMantissa(rng) * std::pow(10.0, std::floor(exponent(rng)));
        ASSERT_EQ(Utils::FormatNumber(d), reference::FormatNumber(d)) << d;
    }
}

TEST(Utils, FormatNumberNextToAThousandPowerIsIdenticalToTheStepByStepRules) {
    // Where ln(v) / ln(1000) can round to the whole number, the logarithm decides.
    for (int n = 0; n <= 102; ++n) {
        // Parsed from text to get the double nearest to the power, which std::pow need not return.
        const double power = std::strtod(("1e" + std::to_string(3 * n)).c_str(), nullptr);
        double below = power, above = power;
        // Walks 64 neighbouring doubles on each side, and also takes wider steps of one part in
        // 10^9. At k = 0 those wider steps give the power itself.
        for (int k = 0; k < 64; ++k) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, INFINITY);
            for (double v : {below, above, power * (1 - 1e-9 * k), power * (1 + 1e-9 * k)}) {
                if (!std::isfinite(v)) continue;
                ASSERT_EQ(Utils::FormatNumber(v), reference::FormatNumber(v)) << v;
            }
        }
    }
}

}  // namespace
}  // namespace Scripts
