/*
 * Checks LargeNumber from two sides: tables of worked cases that fix each rule, then long runs of
 * random operands compared with the step-by-step reference. Operands are mostly built as raw
 * pairs, so unnormalised values can be tested too, and results are mostly compared bit for bit.
 * Each random test seeds its own generator with a fixed number, so it does not depend on which
 * tests ran before it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LargeNumberReference.h"
#include "core/LargeNumber.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr int kRandomCases = 200'000;

// Takes the pair as given, without normalising, so that cases such as 123 at 4 or 10 at 0 can be
// written down.
LargeNumber P(double m, std::int64_t x) {
    return LargeNumber::FromParts(m, x);
}

std::string Show(LargeNumber v) {
    char buf[96];
    // Seventeen digits identify a finite double, and the raw bits next to them tell NaN payloads
    // apart.
    std::snprintf(buf, sizeof buf, "(%.17g [%016llx], %lld)", v.mantissa,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v.mantissa)),
                  static_cast<long long>(v.exponent));
    return buf;
}

// Both fields bit for bit (NaN payloads and the sign of zero included).
::testing::AssertionResult Identical(LargeNumber actual, LargeNumber expected) {
    // Comparing the doubles themselves would accept -0 for 0 and reject a NaN against its own
    // copy.
    if (std::bit_cast<std::uint64_t>(actual.mantissa) == std::bit_cast<std::uint64_t>(expected.mantissa) &&
        actual.exponent == expected.exponent) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Show(actual) << " instead of " << Show(expected);
}

TEST(LargeNumber, NamedValues) {
    EXPECT_TRUE(Identical(LargeNumber::Zero(), P(0, 0)));
    EXPECT_TRUE(Identical(LargeNumber(), P(0, 0)));
    EXPECT_TRUE(Identical(LargeNumber::One(), P(1, 0)));
    EXPECT_TRUE(Identical(LargeNumber::E(), P(2.718281828459045, 0)));
    EXPECT_TRUE(Identical(LargeNumber::Pi(), P(3.141592653589793, 0)));
    EXPECT_TRUE(std::isnan(LargeNumber::NaN().mantissa));
    EXPECT_EQ(LargeNumber::NaN().exponent, kMin);
    EXPECT_TRUE(Identical(LargeNumber::PositiveInfinity(), P(INFINITY, 0)));
    EXPECT_TRUE(Identical(LargeNumber::NegativeInfinity(), P(-INFINITY, 0)));
    // Two eight-byte fields and nothing else, so no padding and no hidden state.
    static_assert(sizeof(LargeNumber) == 16);
}

TEST(LargeNumber, ConstructionNormalises) {
    struct Case {
        LargeNumber built;
        LargeNumber expected;
    };
    // Each built value must come out with a mantissa from 1 up to 10 in size, and negative zero
    // must lose its sign.
    const Case cases[] = {
        {LargeNumber(1234.0), P(1.234, 3)},
        {LargeNumber(0.05), P(5, -2)},
        {LargeNumber(-2.5e6), P(-2.5, 6)},
        {LargeNumber(1.0), P(1, 0)},
        {LargeNumber(-1.0), P(-1, 0)},
        {LargeNumber(0.0), P(0, 0)},
        {LargeNumber(-0.0), P(0, 0)},
        {LargeNumber(INFINITY), P(INFINITY, 0)},
        {LargeNumber(-INFINITY), P(-INFINITY, 0)},
        {LargeNumber(1500), P(1.5, 3)},
        {LargeNumber(std::int32_t{-7}), P(-7, 0)},
        {LargeNumber(0.5f), P(5, -1)},
        {LargeNumber(1e308), P(1, 308)},
        {LargeNumber(5e-324), P(5, -324)},  // below the table: scaled by ten first
    };
    for (const Case& c : cases) EXPECT_TRUE(Identical(c.built, c.expected));
    EXPECT_TRUE(Identical(LargeNumber(NAN), LargeNumber::NaN()));
}

TEST(LargeNumber, NormalizeMovesDigitsIntoTheExponent) {
    // The first two mantissas are already in range and must come back unchanged, even the one a
    // hair below 10. After them, 150 gives up two places (2 + 2 = 4) and 0.015 takes two (2 - 2 =
    // 0).
    EXPECT_TRUE(Identical(LargeNumber::Normalize(1, 5), P(1, 5)));
    EXPECT_TRUE(Identical(LargeNumber::Normalize(9.999999999999998, 5), P(9.999999999999998, 5)));
    EXPECT_TRUE(Identical(LargeNumber::Normalize(150, 2), P(1.5, 4)));
    EXPECT_TRUE(Identical(LargeNumber::Normalize(0.015, 2), P(1.5, 0)));
    EXPECT_TRUE(Identical(LargeNumber::Normalize(-0.5, 0), P(-5, -1)));
    EXPECT_TRUE(Identical(LargeNumber::Normalize(0, 7), P(0, 0)));
    EXPECT_TRUE(Identical(LargeNumber::Normalize(-INFINITY, 7), P(-INFINITY, 7)));
    // The exponent wraps instead of overflowing.
    EXPECT_TRUE(Identical(LargeNumber::Normalize(50, kMax), P(5, kMin)));
}

TEST(LargeNumber, Addition) {
    struct Case {
        LargeNumber a, b, sum;
    };
    // The sum is rounded to whole units of 1e-14 of the larger exponent. At exponent 14 one unit
    // is 1, so adding 1 shows up and adding 0.5 is a tie; at exponent 15 a unit is 10, and adding
    // 1 vanishes.
    const Case cases[] = {
        {LargeNumber(1), P(1, -15), P(1, 0)},  // the gap is within 17, the sum rounds back to 1
        {P(1, 20), LargeNumber(1), P(1, 20)},  // gap 20: the smaller operand is dropped
        {LargeNumber(299), LargeNumber(18), P(3.17, 2)},
        {LargeNumber(5), LargeNumber(-5), P(0, 0)},
        {P(1, 14), LargeNumber(1), P(1.00000000000001, 14)},
        {P(1, 15), LargeNumber(1), P(1, 15)},                          // below 1e-14 of the larger operand
        {P(1, 14), P(5, -1), P(1, 14)},                                // a half rounds to even: down
        {P(1.00000000000001, 14), P(5, -1), P(1.00000000000002, 14)},  // and up
        {LargeNumber(100), LargeNumber(-1), P(9.9, 1)},
        {LargeNumber(5), LargeNumber(5), P(1, 1)},
        {P(INFINITY, 0), LargeNumber(1), P(INFINITY, 0)},
    };
    for (const Case& c : cases) {
        // Both orders are tried because the implementation has to pick the larger exponent itself;
        // the result must not depend on which side it was on.
        EXPECT_TRUE(Identical(c.a + c.b, c.sum)) << Show(c.a) << " + " << Show(c.b);
        EXPECT_TRUE(Identical(c.b + c.a, c.sum)) << Show(c.b) << " + " << Show(c.a);
    }
    EXPECT_EQ((LargeNumber(299) + LargeNumber(18)).ToDouble(), 317.0);
    // Zero operands hand the other one back untouched, normalised or not.
    EXPECT_TRUE(Identical(P(0, 0) + P(123, 4), P(123, 4)));
    EXPECT_TRUE(Identical(P(123, 4) + P(-0.0, 0), P(123, 4)));
    EXPECT_TRUE((P(INFINITY, 0) + P(-INFINITY, 0)).IsNaN());
    EXPECT_TRUE((LargeNumber::NaN() + LargeNumber(1)).IsNaN());
}

TEST(LargeNumber, SubtractionAndNegation) {
    // Full cancellation must give the plain zero with exponent 0, not a zero that still carries
    // the exponent of the operands.
    const LargeNumber zero = LargeNumber(5) - LargeNumber(5);
    EXPECT_TRUE(Identical(zero, P(0, 0)));
    EXPECT_TRUE(zero == LargeNumber::Zero());
    EXPECT_EQ(zero.ToString(), "0E+0");
    EXPECT_TRUE(Identical(-P(2.5, 7), P(-2.5, 7)));
    EXPECT_TRUE(Identical(+P(2.5, 7), P(2.5, 7)));
    // The result drops a place: 10^14 units less 10^11 leave 9.99e13, which is 9.99 at 3 - 14 + 13
    // = 2.
    EXPECT_TRUE(Identical(LargeNumber(1000) - LargeNumber(1), P(9.99, 2)));
    LargeNumber n(10);
    n -= LargeNumber(4);
    n += LargeNumber(1);
    EXPECT_TRUE(Identical(n, P(7, 0)));
}

TEST(LargeNumber, MultiplicationDivisionAndReciprocal) {
    // The product is past the largest double, yet it stays exact as a pair; infinity appears when
    // it is turned into a double.
    const LargeNumber big = LargeNumber(1e308) * LargeNumber(10);
    EXPECT_TRUE(Identical(big, P(1, 309)));
    EXPECT_EQ(big.ToDouble(), INFINITY);
    EXPECT_EQ(big.ToString(), "1e+309");
    EXPECT_TRUE(Identical(LargeNumber(2) * LargeNumber(5), P(1, 1)));
    // -4 times 3 is -12, so one place moves over: 3 - 5 + 1 = -1. The reciprocal below goes the
    // other way, as 1/4 is 0.25 and -10 becomes -11.
    EXPECT_TRUE(Identical(P(-4, 3) * P(3, -5), P(-1.2, -1)));
    EXPECT_TRUE(Identical(P(4, 10).Reciprocal(), P(2.5, -11)));
    EXPECT_TRUE(Identical(LargeNumber(1) / LargeNumber(3), LargeNumber(1.0 / 3)));
    EXPECT_TRUE(Identical(P(6, 9) / P(2, 3), P(3, 6)));
    // Checks that the mantissa is infinite and leaves its sign and the exponent open.
    EXPECT_TRUE(std::isinf((LargeNumber(7) / LargeNumber::Zero()).mantissa));
    EXPECT_TRUE(Identical(P(-3, 5).Abs(), P(3, 5)));
    LargeNumber n(6);
    n *= LargeNumber(4);
    n /= LargeNumber(8);
    EXPECT_TRUE(Identical(n, P(3, 0)));
}

TEST(LargeNumber, Comparisons) {
    struct Case {
        LargeNumber a, b;
        bool gt, lt, ge, le, eq;
    };
    const LargeNumber nan = LargeNumber::NaN();
    // The flags follow the order of the struct: greater, less, at least, at most, equal. With a
    // NaN on either side all five are false.
    const Case cases[] = {
        {LargeNumber(-10), LargeNumber(-100), true, false, true, false, false},
        {LargeNumber(-100), LargeNumber(-10), false, true, false, true, false},
        {LargeNumber(3), LargeNumber(3), false, false, true, true, true},
        {P(1, 5), P(9, 4), true, false, true, false, false},
        {P(-1, 5), P(9, 4), false, true, false, true, false},
        {P(1, 5), P(-9, 7), true, false, true, false, false},
        {P(0, 0), P(-1, -300), true, false, true, false, false},
        {P(0, 0), P(1, -300), false, true, false, true, false},
        {P(-1, -300), P(0, 0), false, true, false, true, false},
        {P(0, 0), P(-0.0, 0), false, false, true, true, true},
        {nan, LargeNumber(1), false, false, false, false, false},
        {LargeNumber(1), nan, false, false, false, false, false},
        {nan, nan, false, false, false, false, false},
        {P(INFINITY, 3), P(INFINITY, 0), true, false, true, false,
         true},  // the same infinity, larger exponent
        {P(INFINITY, 0), P(-INFINITY, 0), true, false, true, false, false},
        {P(1, 0), P(1.0000000000000002, 0), false, true, false, true, false},  // beyond the 1e-18 tolerance
        {P(10, 0), P(1, 1), false, true, false, true, false},  // same value, not normalised: exponents decide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.a) + " vs " + Show(c.b));
        EXPECT_EQ(c.a > c.b, c.gt);
        EXPECT_EQ(c.a < c.b, c.lt);
        EXPECT_EQ(c.a >= c.b, c.ge);
        EXPECT_EQ(c.a <= c.b, c.le);
        EXPECT_EQ(c.a == c.b, c.eq);
        // Inequality is the plain opposite of equality, so it is true for NaN, even against
        // itself.
        EXPECT_EQ(c.a != c.b, !c.eq);
    }
}

TEST(LargeNumber, MaxReturnsTheSecondUnlessTheFirstIsGreater) {
    EXPECT_TRUE(Identical(LargeNumber::Max(LargeNumber(3), LargeNumber(3)), P(3, 0)));
    EXPECT_TRUE(Identical(LargeNumber::Max(P(2, 9), P(9, 2)), P(2, 9)));
    EXPECT_TRUE(Identical(LargeNumber::Max(P(9, 2), P(2, 9)), P(2, 9)));
    // Neither is greater: the second comes back, down to the sign of its zero.
    EXPECT_TRUE(Identical(LargeNumber::Max(P(0, 0), P(-0.0, 0)), P(-0.0, 0)));
    EXPECT_TRUE(LargeNumber::Max(LargeNumber(1), LargeNumber::NaN()).IsNaN());
    // NaN is greater than nothing, so by the rule in the test's name the 1 would come back here.
    // NaN has to win from the first place as well.
    EXPECT_TRUE(LargeNumber::Max(LargeNumber::NaN(), LargeNumber(1)).IsNaN());
}

TEST(LargeNumber, Round) {
    struct Case {
        LargeNumber value, rounded;
    };
    // Rounding acts on the value, not the mantissa: 5 at -1 is 0.5 and goes to the even 0, 9.9 at
    // -1 is 0.99 and goes to 1, and 1.23456789 at 3 is 1234.56789 and goes to 1235.
    const Case cases[] = {
        {P(2.5, 0), P(2, 0)},  // halves to even
        {P(3.5, 0), P(4, 0)},
        {P(-2.5, 0), P(-2, 0)},
        {P(5, -1), P(0, 0)},
        {P(9.9, -1), P(1, 0)},
        {P(9.9, -2), P(0, 0)},  // exponent below -1
        {P(1.23456789, 3), P(1.235, 3)},
        {P(1.2345678901234567, 17), P(1.2345678901234567, 17)},  // beyond: unchanged
        {P(INFINITY, 0), P(INFINITY, 0)},
    };
    for (const Case& c : cases) EXPECT_TRUE(Identical(c.value.Round(), c.rounded)) << Show(c.value);
    // Doubles of this size are whole already, so there is no fraction to round off, but the trip
    // through a double may still change the last mantissa bits. The expected value makes the same
    // trip.
    const LargeNumber wide = P(1.234567890123456, 16);  // the last exponent that goes through a double
    EXPECT_TRUE(Identical(wide.Round(), LargeNumber(wide.ToDouble())));
    EXPECT_TRUE(LargeNumber::NaN().Round().IsNaN());
}

TEST(LargeNumber, ToDouble) {
    struct Case {
        LargeNumber value;
        double expected;
    };
    // The limits come from both ends: exponent 309 is infinite by itself, while 2 at 308 passes
    // that limit and overflows in the multiplication. At -324 the smallest double stands in for
    // the value, and below that it is zero.
    const Case cases[] = {
        {P(1, 309), INFINITY},
        {P(-1, 309), -INFINITY},
        {P(1, -325), 0.0},
        {P(3, -324), 5e-324},
        {P(-3, -324), -5e-324},
        {P(3.17, 2), 317.0},              // snapped to the whole number it is meant to be
        {P(1.0000000000000002, 0), 1.0},  // within 1e-10 of a whole number
        {P(1.5, 0), 1.5},
        {P(1, -1), 0.1},
        {P(2, 308), INFINITY},
        {P(0, 0), 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToDouble(), c.expected) << Show(c.value);
    EXPECT_TRUE(std::isnan(LargeNumber::NaN().ToDouble()));
}

TEST(LargeNumber, ToFloatStopsAtTheLargestFloat) {
    // 1e39 is beyond a float but fits a double, and 1e400 fits neither; both must stop at the same
    // largest float.
    EXPECT_EQ(P(1, 39).ToFloat(), FLT_MAX);
    EXPECT_EQ(P(1, 400).ToFloat(), FLT_MAX);
    EXPECT_EQ(P(1.5, 0).ToFloat(), 1.5f);
    EXPECT_EQ(P(2.5, 3).ToFloat(), 2500.0f);
    // The stop applies to the positive side; a large negative value still becomes infinite.
    EXPECT_EQ(P(-1, 39).ToFloat(), -INFINITY);
}

TEST(LargeNumber, ToStringWritesTheSaveForm) {
    struct Case {
        LargeNumber value;
        const char* text;
    };
    // The mantissa is rounded to 15 digits and the exponent always has a sign. Rounding up to 10
    // does not touch the exponent, which gives 10e+5. The last two rows sit on either side of the
    // point where an exponent counts as zero or still as a number.
    const Case cases[] = {
        {LargeNumber(1234), "1.234e+3"},
        {LargeNumber(1), "1e+0"},
        {LargeNumber(0.05), "5e-2"},
        {LargeNumber(-2.5e6), "-2.5e+6"},
        {LargeNumber(1) / LargeNumber(3), "3.33333333333333e-1"},
        {P(1, 400), "1e+400"},
        {LargeNumber(0), "0E+0"},
        {P(9.999999999999998, 5), "10e+5"},
        {P(1.0 + 1.0 / 32768, 0), "1.00003051757813e+0"},  // an exact half: away from zero
        {P(-(1.0 + 1.0 / 32768), 0), "-1.00003051757813e+0"},
        {P(9.87654321098765, -123), "9.87654321098765e-123"},
        {LargeNumber::NaN(), "NaN"},
        {P(5, kMax), "Infinity"},
        {P(-5, kMax), "-Infinity"},
        {P(5, -kMax), "0E+0"},
        {LargeNumber::PositiveInfinity(), "Infinitye+0"},
        {LargeNumber::NegativeInfinity(), "-Infinitye+0"},
        // Mantissas left unnormalised are written as they are.
        {P(0.5, 3), "0.5e+3"},
        {P(123.5, 0), "123.5e+0"},
        {P(1e20, 0), "1E+20e+0"},
        {P(1.5e-7, 2), "1.5E-07e+2"},
        {P(0.00012, 0), "0.00012e+0"},
        {P(5, kMin + 1), "0E+0"},
        {P(5, kMax - 1), "5e+9223372036854775806"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text) << Show(c.value);
}

TEST(LargeNumber, ParseReadsEveryForm) {
    struct Case {
        const char* text;
        LargeNumber expected;
    };
    // A small "e" splits the text into mantissa and exponent, so the exponent may be far beyond a
    // double. A capital "E" belongs to one ordinary double, which is why 1E+400 is infinite and
    // 1E-400 is zero.
    const Case cases[] = {
        {"1.5e+3", P(1.5, 3)},
        {"1.5E+3", P(1.5, 3)},
        {"1500", P(1.5, 3)},
        {"10e+5", P(1, 6)},
        {"0E+0", P(0, 0)},
        {"0", P(0, 0)},
        {"-2.5e+6", P(-2.5, 6)},
        {"+2.5e-3", P(2.5, -3)},
        {"2.5e3", P(2.5, 3)},
        {"1e5e7", P(1, 5)},  // pieces after the second "e" are ignored
        {"3.33333333333333e-1", P(3.33333333333333, -1)},
        {"1e+9223372036854775807", P(1, kMax)},
        {"Infinity", P(INFINITY, 0)},
        {"-Infinity", P(-INFINITY, 0)},
        {"Infinitye+0", P(INFINITY, 0)},
        {"1E+400", P(INFINITY, 0)},  // beyond a double: infinite, as the reader has it
        {"-1E+400", P(-INFINITY, 0)},
        {"1E-400", P(0, 0)},
        {".5", P(5, -1)},
    };
    for (const Case& c : cases) EXPECT_TRUE(Identical(LargeNumber::Parse(c.text), c.expected)) << c.text;
    // NaN is checked apart from the table, by its meaning and its exponent, which leaves the sign
    // and payload bits open.
    EXPECT_TRUE(LargeNumber::Parse("NaN").IsNaN());
    EXPECT_EQ(LargeNumber::Parse("NaN").exponent, kMin);
}

// Requires std::invalid_argument with the offending text somewhere in its message. Any other
// exception type passes through and fails the calling test. For the empty text the search succeeds
// at once, so there the exception type is what counts.
void ExpectRejected(const std::string& text) {
    try {
        (void)LargeNumber::Parse(text);
        ADD_FAILURE() << "accepted \"" << text << "\"";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
}

TEST(LargeNumber, ParseRejectsMalformedTexts) {
    // Several of these would pass a careless reader built on strtod: a leading space, hexadecimal,
    // or a number with a tail. The long exponent is well formed but does not fit 64 bits, and must
    // be refused instead of clamped.
    for (const char* text :
         {"",     "e",      "1e",    "e5",    "1.5e+abc", "--1",   "abc", "1.5.5",
          " 1",   "1 ",     "+-1e5", "1e+-5", "1e--5",    "1e5.5", "++1", "1e99999999999999999999",
          "0x10", "1,5e+3", "-",     "+"}) {
        ExpectRejected(text);
    }
}

TEST(LargeNumber, ParseRejectsPlainNaNTexts) {
    // These are spellings strtod takes for NaN, but without an exponent part just "NaN" itself is
    // accepted. The whole message is compared here, not merely a part of it.
    for (const std::string text : {"nan", "NAN", "-nan", "nan(7)"}) {
        try {
            (void)LargeNumber::Parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid argument: " + text);
        }
    }
}

TEST(LargeNumber, ParseSurvivesRandomBytes) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i) {
        std::string text(500, '\0');
        for (char& c : text) c = static_cast<char>(rng());
        // Every other text gets an "e" for certain, so that the split into two pieces runs on
        // rubbish too. Random bytes may include zero bytes, which must not end the text early.
        if (i % 2) text[rng() % text.size()] = 'e';
        EXPECT_THROW((void)LargeNumber::Parse(text), std::invalid_argument);
    }
}

TEST(LargeNumber, ToGeneralString) {
    struct Case {
        LargeNumber value;
        const char* text;
    };
    // From exponent -6 to 20 the value is written as an ordinary number with up to 15 digits, and
    // its exponent has at least two digits. Outside that range the mantissa gets exactly two
    // decimals and the exponent no padding. A mantissa rounding up stays as 10.00 instead of
    // moving the exponent.
    const Case cases[] = {
        {LargeNumber(0), "0"},       {LargeNumber(1234), "1234"},
        {LargeNumber(-2.5), "-2.5"}, {LargeNumber(1) / LargeNumber(3), "0.333333333333333"},
        {P(1.5, -6), "1.5e-06"},     {P(1.2345, 20), "1.2345e+20"},
        {P(3.17, 2), "317"},         {P(1.2345, 21), "1.23e21"},
        {P(1.5, -7), "1.50e-7"},     {P(9.999, 25), "10.00e25"},
        {P(1.125, 30), "1.13e30"},  // halves away from zero
        {P(-4, 400), "-4.00e400"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToGeneralString(), c.text) << Show(c.value);
}

TEST(LargeNumber, WriteStringMatchesToString) {
    char buf[LargeNumber::kTextCapacity];
    const LargeNumber v = P(-6.02214076, 23);
    // WriteString returns the length it wrote, and the string is built from that length, so the
    // test does not need a terminating zero.
    EXPECT_EQ(std::string(buf, v.WriteString(buf)), v.ToString());
}

TEST(LargeNumber, FloorLog10AgreesWithTheLibraryAtEveryPowerOfTen) {
    for (int k = -323; k <= 308; ++k) {
        // The table entry must be the very double that strtod reads; an entry one step off would
        // shift results that are compared bit for bit elsewhere.
        const double p = LargeNumber::PowerOfTen(k);
        ASSERT_EQ(p, std::strtod(("1e" + std::to_string(k)).c_str(), nullptr)) << k;
        for (double a :
             {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY), p * (1 + 1e-12), p * (1 - 1e-12)}) {
            if (a <= 0 || !std::isfinite(a)) continue;
            // The library's rounded logarithm is the measure, not the true one. For the double
            // just under 1000 the logarithm rounds to 3, so the expected floor is 3 although the
            // number is below 1000.
            ASSERT_EQ(LargeNumber::FloorLog10(a), static_cast<std::int64_t>(std::floor(std::log10(a)))) << a;
        }
    }
}

TEST(LargeNumber, RoundHalfEvenAgreesWithNearbyint) {
    std::mt19937_64 rng(3);
    // The bits are compared so that -0.3 must give negative zero. The two large values lie on
    // either side of 2^52, above which doubles have no fraction left to round.
    for (double v : {0.5, 1.5, 2.5, -0.5, -2.5, -0.3, 4503599627370495.5, 4503599627370497.0, 1e300}) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(LargeNumber::RoundHalfEven(v)),
                  std::bit_cast<std::uint64_t>(std::nearbyint(v)));
    }
    for (int i = 0; i < kRandomCases; ++i) {
        // A random 53-bit whole number is scaled by 2^-55 to 2^4, which runs from pure fractions
        // below 0.25 to numbers that are whole already.
        const double v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 60) - 55);
        ASSERT_EQ(LargeNumber::RoundHalfEven(v), std::nearbyint(v)) << v;
    }
}

TEST(LargeNumber, ArithmeticIsIdenticalToTheStepByStepRules) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < kRandomCases; ++i) {
        const LargeNumber a = reference::RandomOperand(rng);
        const LargeNumber b = reference::RandomOperand(rng);
        ASSERT_TRUE(Identical(a + b, reference::Add(a, b))) << Show(a) << " + " << Show(b);
        // Subtraction has no rule of its own: it must equal adding b with the sign of its mantissa
        // turned, zeros and NaN included.
        ASSERT_TRUE(Identical(a - b, reference::Add(a, LargeNumber::FromParts(-b.mantissa, b.exponent))));
        ASSERT_TRUE(Identical(a * b, reference::Multiply(a, b))) << Show(a) << " * " << Show(b);
        ASSERT_TRUE(Identical(LargeNumber::Normalize(a.mantissa, a.exponent),
                              reference::Normalize(a.mantissa, a.exponent)));
        ASSERT_TRUE(Identical(LargeNumber(b.mantissa), reference::FromDouble(b.mantissa)));
        // Bits again, because a NaN compared as a double would not even equal itself.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a.ToDouble()),
                  std::bit_cast<std::uint64_t>(reference::ToDouble(a)));
    }
}

// Sums and products whose digits land right at a power of ten, where the quick routes hand over
// to the library's logarithm.
TEST(LargeNumber, ResultsNextToAPowerOfTenAreIdenticalToTheStepByStepRules) {
    std::mt19937_64 rng(16);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    for (int i = 0; i < kRandomCases; ++i) {
        const double m = unit(rng);
        // Between four steps down and four steps up, zero included, so that exact hits are tested
        // along with near misses.
        const auto nudge = static_cast<int>(rng() % 9) - 4;  // ulps either side
        auto near = [nudge](double v) {
            for (int k = 0; k < std::abs(nudge); ++k) v = std::nextafter(v, nudge < 0 ? 0.0 : 100.0);
            return v;
        };
        const std::int64_t x = static_cast<std::int64_t>(rng() % 41) - 20;
        const std::int64_t gap = static_cast<std::int64_t>(rng() % 3);
        // a + b with b chosen so that the sum is 10^k give or take a few ulps or units.
        const double rest = near(10.0 - m) * (gap == 0 ? 1.0 : (gap == 1 ? 10.0 : 100.0));
        const LargeNumber a = P(m, x);
        // Normalising makes the scaled rest a proper operand again. With m = 4 and a gap of 1 the
        // rest is 60 at x - 1, which becomes 6 at x, and the sum is 10 at x.
        const LargeNumber b = LargeNumber::Normalize(rest, x - gap);
        ASSERT_TRUE(Identical(a + b, reference::Add(a, b))) << Show(a) << " + " << Show(b);
        const LargeNumber c = P(-near(m), x);  // cancelling down to nothing, or nearly
        ASSERT_TRUE(Identical(a + c, reference::Add(a, c))) << Show(a) << " + " << Show(c);
        const LargeNumber d = P(near(10.0 / m), x);  // products of 10 or 1, give or take
        ASSERT_TRUE(Identical(a * d, reference::Multiply(a, d))) << Show(a) << " * " << Show(d);
        // The exponents cancel here, so the product lies near 10 at exponent 0, whereas the
        // product before it carries twice x.
        const LargeNumber e = P(near(1.0 / m) * 10, -x);
        ASSERT_TRUE(Identical(a * e, reference::Multiply(a, e))) << Show(a) << " * " << Show(e);
    }
    // For these values 10 / m and 10 - m are exact in binary, so product and sum hit ten itself
    // without any rounding. With m = 1 the other factor is 10, an operand that is not normalised.
    for (double m : {1.0, 2.0, 2.5, 4.0, 5.0, 8.0}) {
        const LargeNumber a = P(m, 3), b = P(10.0 / m, 4);
        EXPECT_TRUE(Identical(a * b, reference::Multiply(a, b))) << m;
        EXPECT_TRUE(Identical(a + P(10.0 - m, 3), reference::Add(a, P(10.0 - m, 3)))) << m;
    }
}

TEST(LargeNumber, ComparisonsAreIdenticalToTheStepByStepRules) {
    std::mt19937_64 rng(12);
    for (int i = 0; i < kRandomCases; ++i) {
        const LargeNumber a = reference::RandomOperand(rng);
        // Equal exponents and equal values need to come up often, not by chance.
        const LargeNumber b = i % 4 == 0 ? LargeNumber::FromParts(reference::RandomMantissa(rng), a.exponent)
                              : i % 4 == 1 ? a
                                           : reference::RandomOperand(rng);
        SCOPED_TRACE(Show(a) + " vs " + Show(b));
        ASSERT_EQ(a > b, reference::Greater(a, b));
        ASSERT_EQ(a < b, reference::Less(a, b));
        // The reverse of "less" would be true with a NaN, so NaN has to be excluded by hand on the
        // expected side.
        ASSERT_EQ(a >= b, !reference::Less(a, b) && !a.IsNaN() && !b.IsNaN());
        ASSERT_EQ(a <= b, !reference::Greater(a, b) && !a.IsNaN() && !b.IsNaN());
        ASSERT_EQ(a == b, reference::Equal(a, b));
    }
}

TEST(LargeNumber, ToStringIsIdenticalToTheStepByStepRules) {
    std::mt19937_64 rng(13);
    for (int i = 0; i < kRandomCases; ++i) {
        const LargeNumber v = reference::RandomOperand(rng);
        // The random operands include raw, unnormalised mantissas, so the E form inside the
        // mantissa is covered as well as the usual digits.
        ASSERT_EQ(v.ToString(), reference::ToString(v)) << Show(v);
    }
}

// The digit writer cuts the trailing zeros from the words of eight digits it builds: mantissas
// of every number of significant digits (1 to 16, the sixteenth rounding), with every exponent
// length, written into a buffer of exactly the documented size on the heap (where the address
// sanitizer sees a write past it).
TEST(LargeNumber, SaveTextsOfEveryDigitCountAreIdenticalToTheStepByStepRules) {
    std::mt19937_64 rng(17);
    const std::unique_ptr<char[]> buf(new char[LargeNumber::kTextCapacity]);
    // The last entry is the lowest exponent still written out, since one less already counts as
    // zero. It is also among the longest an exponent can get, which tests the buffer size.
    const std::int64_t exponents[] = {0, 7, 42, 100, -3, -99, 123456789, LargeNumber::kExponentLimit - 1,
                                      std::numeric_limits<std::int64_t>::min() + 2};
    for (int i = 0; i < kRandomCases / 4; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 16);
        // The first digit is 1 to 9, so the number has as many digits as were drawn unless it ends
        // in zeros. Sixteen digits fit the integer, though the conversion to double may round the
        // last one.
        std::uint64_t whole = 1 + rng() % 9;
        for (int k = 1; k < digits; ++k) whole = whole * 10 + rng() % 10;
        const double m = static_cast<double>(whole) / std::pow(10.0, digits - 1);
        const LargeNumber v = P(rng() % 2 ? -m : m, exponents[rng() % std::size(exponents)]);
        const std::string expected = reference::ToString(v);
        ASSERT_EQ(std::string(buf.get(), v.WriteString(buf.get())), expected) << Show(v);
        ASSERT_EQ(v.ToString(), expected) << Show(v);
    }
}

// Texts as saves hold them, as people type them, and broken in small ways.
std::string RandomText(std::mt19937_64& rng) {
    const LargeNumber v = reference::RandomOperand(rng);
    char buf[64];
    // A third of the texts are the number's own save form; one case in six falls through to the
    // part below that damages it.
    switch (rng() % 6) {
        case 0:
        case 1:
            return v.ToString();
        case 2:
            // This can print "inf" or "nan" as well; the first is a valid text and the second must
            // be refused.
            std::snprintf(buf, sizeof buf, "%.17g", v.ToDouble());
            return buf;
        case 3:
            // Up to 19 decimals with a capital "E", so the text is read as one double and not
            // split.
            std::snprintf(buf, sizeof buf, "%.*E", static_cast<int>(rng() % 20), v.mantissa);
            return buf;
        case 4:
            return std::to_string(static_cast<long long>(rng() % 2000000) - 1000000);
        default:
            break;
    }
    std::string text = v.ToString();
    static const char kAlphabet[] = "0123456789.eE+- nNaIiy";
    // The position may lie just past the end: an insertion then appends, while removal and
    // replacement leave the text whole.
    const std::size_t at = rng() % (text.size() + 1);
    switch (rng() % 3) {
        case 0:
            // Taking one off the size keeps the terminating zero of the array out of the draw.
            text.insert(at, 1, kAlphabet[rng() % (sizeof kAlphabet - 1)]);
            break;
        case 1:
            if (at < text.size()) text.erase(at, 1);
            break;
        default:
            if (at < text.size()) text[at] = kAlphabet[rng() % (sizeof kAlphabet - 1)];
            break;
    }
    return text;
}

TEST(LargeNumber, ParseIsIdenticalToTheStepByStepRules) {
    std::mt19937_64 rng(14);
    int accepted = 0;
    for (int i = 0; i < kRandomCases; ++i) {
        const std::string text = RandomText(rng);
        bool referenceThrew = false, fastThrew = false;
        LargeNumber expected, actual;
        // Each reader runs in its own try block, so that a refusal by one still lets the other
        // answer and the two can be compared.
        try {
            expected = reference::Parse(text);
        } catch (const std::invalid_argument&) {
            referenceThrew = true;
        }
        try {
            actual = LargeNumber::Parse(text);
        } catch (const std::invalid_argument&) {
            fastThrew = true;
        }
        ASSERT_EQ(fastThrew, referenceThrew) << '"' << text << '"';
        // After a refusal both numbers still hold their defaults, and comparing them would prove
        // nothing.
        if (!fastThrew) {
            ++accepted;
            ASSERT_TRUE(Identical(actual, expected)) << '"' << text << '"';
        }
    }
    EXPECT_GT(accepted, kRandomCases / 2);  // the mix must mostly exercise reading, not rejecting
}

TEST(LargeNumber, SaveTextReadsBackToTheSameValue) {
    std::mt19937_64 rng(15);
    for (int i = 0; i < kRandomCases; ++i) {
        std::int64_t x = reference::RandomExponent(rng);
        // The remainder keeps its sign, so x stays within a million either way, far from the
        // exponents that are written as infinity or zero and would not read back.
        if (x > 1'000'000 || x < -1'000'000) x %= 1'000'000;  // the exponent limit itself means infinity
        const LargeNumber v = LargeNumber::Normalize(reference::RandomMantissa(rng), x);
        const std::string text = v.ToString();
        const LargeNumber back = LargeNumber::Parse(text);
        // "10e+5" reads back as 1e+6: the same value, so the second round trip is exact.
        ASSERT_TRUE(Identical(LargeNumber::Parse(back.ToString()), back)) << Show(v) << " " << text;
        // Within the 15 significant digits the text keeps.
        const LargeNumber difference = (back - v).Abs();
        // Fifteen digits leave 14 decimals, so the text is off by at most half a unit of 1e-14.
        // The subtraction rounds to such units itself, so what remains is nothing or about one
        // unit, 14 places below v.
        ASSERT_TRUE(difference.mantissa == 0 || difference.exponent <= v.exponent - 14)
            << Show(v) << " " << text;
    }
}

}  // namespace
