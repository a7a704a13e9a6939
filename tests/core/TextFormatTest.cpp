/*
 * Fixes the exact text that placeholder filling and thousands grouping produce, mostly through two
 * value-parameterised tables. A table row holds only inputs and the expected string, while the
 * shared test body makes the call, so a new case is normally one new row. Two plain tests at the
 * end cover inputs that do not fit the tables: non-finite doubles, booleans and short integers.
 */
#include <gtest/gtest.h>

#include <string>

#include "../CaseName.h"
#include "core/TextFormat.h"

namespace fleet_test {
namespace {

using Scripts::TextFormat::Fill;
using Scripts::TextFormat::GroupThousands;

using brontavo::test::CaseName;
using brontavo::test::operator<<;
// The arguments are not part of a row: they are fixed in the test body, and a row picks one
// through the index in its pattern.
struct FillCase {
    const char* name;
    std::string pattern;
    std::string expected;
};
class FillTable : public ::testing::TestWithParam<FillCase> {};

// Arguments: 0 = "Sloop", 1 = 1234567, 2 = 2.5, 3 = -1234.5
TEST_P(FillTable, ReplacesThePlaceholders) {
    // Four arguments are passed whichever row runs, so indexes 0 to 3 resolve and the row with {7}
    // is out of range by design.
    EXPECT_EQ(Fill(GetParam().pattern, "Sloop", 1234567, 2.5, -1234.5), GetParam().expected)
        << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(TextFormat, FillTable,
                         ::testing::Values(FillCase{"text argument", "{0} found!", "Sloop found!"},
                                           FillCase{"integer", "{1}", "1234567"},
                                           FillCase{"integer grouped", "{1:n0}", "1,234,567"},
                                           FillCase{"fraction rounded", "{2:n0}", "3"},
                                           FillCase{"negative grouped", "{3:n0}", "-1,235"},
                                           FillCase{"fraction", "{2}", "2.5"},
                                           FillCase{"two decimals", "{2:0.00}", "2.50"},
                                           FillCase{"negative grouped two decimals", "{3:n2}", "-1,234.50"},
                                           FillCase{"upper case N one decimal", "{1:N1}", "1,234,567.0"},
                                           FillCase{"text ignores the format", "{0:n0}", "Sloop"},
                                           FillCase{"same argument twice", "{0} and {0}", "Sloop and Sloop"},
                                           FillCase{"custom zero format", "{1:0}", "1234567"},
                                           FillCase{"escaped braces", "{{0}} {0}", "{0} Sloop"},
                                           FillCase{"no placeholder", "no placeholder", "no placeholder"},
                                           FillCase{"missing argument stays", "{7} stays", "{7} stays"},
                                           FillCase{"not a number stays", "{x}", "{x}"},
                                           FillCase{"unknown format stays", "{1:q9}", "{1:q9}"},
                                           FillCase{"lone open brace", "open { end", "open { end"},
                                           FillCase{"lone close brace", "close } end", "close } end"},
                                           FillCase{"empty", "", ""}),
                         CaseName{});

// The value is a double even for whole amounts, and decimals is the number of digits kept after
// the point.
struct GroupCase {
    const char* name;
    double value;
    int decimals;
    std::string expected;
};
class GroupTable : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupTable, GroupsAndRoundsHalvesAwayFromZero) {
    EXPECT_EQ(GroupThousands(GetParam().value, GetParam().decimals), GetParam().expected) << GetParam().value;
}

// Rounding has to come before grouping: 999999.5 becomes 1000000 and so needs a second comma. A
// value that rounds to zero loses its sign, so -0.4 gives "0" and not "-0". 1e20 is beyond the
// range of a 64-bit integer, so the digits cannot be taken from one.
INSTANTIATE_TEST_SUITE_P(
    TextFormat, GroupTable,
    ::testing::Values(GroupCase{"zero", 0, 0, "0"}, GroupCase{"below a thousand", 999, 0, "999"},
                      GroupCase{"a thousand", 1000, 0, "1,000"}, GroupCase{"half rounds up", 0.5, 0, "1"},
                      GroupCase{"two and a half rounds up", 2.5, 0, "3"},
                      GroupCase{"small negative is zero", -0.4, 0, "0"},
                      GroupCase{"negative half rounds away", -2.5, 0, "-3"},
                      GroupCase{"millions", 1234567.5, 0, "1,234,568"},
                      GroupCase{"rounds into a new group", 999999.5, 0, "1,000,000"},
                      GroupCase{"two decimals", 0.05, 2, "0.05"},
                      GroupCase{"twenty one digits", 1e20, 0, "100,000,000,000,000,000,000"},
                      GroupCase{"negative hundred thousand", -100000, 0, "-100,000"}),
    CaseName{});

TEST(TextFormat, NonFiniteValuesAreNamed) {
    // The decimals argument is left out here, so this call also relies on its default.
    EXPECT_EQ(GroupThousands(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(Fill("{0:n0}", std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(TextFormat, BooleansAndSmallIntegersFill) {
    // The cast matters: a plain -3 is an int and would not reach the handling of short. The
    // boolean is written with a capital, as "True".
    EXPECT_EQ(Fill("{0}/{1}", true, static_cast<short>(-3)), "True/-3");
}

}  // namespace
}  // namespace fleet_test
