#include <gtest/gtest.h>

#include <string>

#include "core/TextFormat.h"

namespace fleet_test {
namespace {

using Scripts::TextFormat::Fill;
using Scripts::TextFormat::GroupThousands;

struct FillCase {
    std::string pattern;
    std::string expected;
};
class FillTable : public ::testing::TestWithParam<FillCase> {};

// Arguments: 0 = "Sloop", 1 = 1234567, 2 = 2.5, 3 = -1234.5
TEST_P(FillTable, ReplacesThePlaceholders) {
    EXPECT_EQ(Fill(GetParam().pattern, "Sloop", 1234567, 2.5, -1234.5), GetParam().expected)
        << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(TextFormat, FillTable,
                         ::testing::Values(FillCase{"{0} found!", "Sloop found!"}, FillCase{"{1}", "1234567"},
                                           FillCase{"{1:n0}", "1,234,567"}, FillCase{"{2:n0}", "3"},
                                           FillCase{"{3:n0}", "-1,235"}, FillCase{"{2}", "2.5"},
                                           FillCase{"{2:0.00}", "2.50"}, FillCase{"{3:n2}", "-1,234.50"},
                                           FillCase{"{1:N1}", "1,234,567.0"}, FillCase{"{0:n0}", "Sloop"},
                                           FillCase{"{0} and {0}", "Sloop and Sloop"},
                                           FillCase{"{1:0}", "1234567"}, FillCase{"{{0}} {0}", "{0} Sloop"},
                                           FillCase{"no placeholder", "no placeholder"},
                                           FillCase{"{7} stays", "{7} stays"}, FillCase{"{x}", "{x}"},
                                           FillCase{"{1:q9}", "{1:q9}"}, FillCase{"open { end", "open { end"},
                                           FillCase{"close } end", "close } end"}, FillCase{"", ""}));

struct GroupCase {
    double value;
    int decimals;
    std::string expected;
};
class GroupTable : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupTable, GroupsAndRoundsHalvesAwayFromZero) {
    EXPECT_EQ(GroupThousands(GetParam().value, GetParam().decimals), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(TextFormat, GroupTable,
                         ::testing::Values(GroupCase{0, 0, "0"}, GroupCase{999, 0, "999"},
                                           GroupCase{1000, 0, "1,000"}, GroupCase{0.5, 0, "1"},
                                           GroupCase{2.5, 0, "3"}, GroupCase{-0.4, 0, "0"},
                                           GroupCase{-2.5, 0, "-3"}, GroupCase{1234567.5, 0, "1,234,568"},
                                           GroupCase{999999.5, 0, "1,000,000"}, GroupCase{0.05, 2, "0.05"},
                                           GroupCase{1e20, 0, "100,000,000,000,000,000,000"},
                                           GroupCase{-100000, 0, "-100,000"}));

TEST(TextFormat, NonFiniteValuesAreNamed) {
    EXPECT_EQ(GroupThousands(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(Fill("{0:n0}", std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(TextFormat, BooleansAndSmallIntegersFill) {
    EXPECT_EQ(Fill("{0}/{1}", true, static_cast<short>(-3)), "True/-3");
}

}  // namespace
}  // namespace fleet_test
