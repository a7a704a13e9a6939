/*
 * Pins down the rules of a single ship kind without loading files: the id read from the name, the
 * saved state, the found screen, and the growth of capacity, speed, health and damage by level.
 * Tables of cases cover the numeric rules, mostly on a fresh ship with only the field under test
 * set. The fixture supplies a ship with combat values and clears the static found callback after
 * its tests, because that callback is shared by all ships. Several expected numbers depend on
 * single precision, so changing the type or order of a calculation can break them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../CaseName.h"
#include "data/Ship.h"

namespace fleet_test {
namespace {

using Scripts::Data::Ship;
using Size = Ship::Size;

struct ShipKind : ::testing::Test {
    Ship ship;
    void SetUp() override {
        ship.SetName("Ship_5");
        ship.capacity = LargeNumber(1000);
        ship.speedInSeconds = 20;
        ship.health = 100;
        // The fractions used here, 12.5 and 1.5, are exact in binary, so the growth tests can
        // compare for equality without a tolerance.
        ship.healthUpgrade = 12.5f;
        ship.damage = 10;
        ship.damageUpgrade = 1.5f;
        ship.reloadInSeconds = 2;
    }
    // The callback is static and the tests give it lambdas that refer to their local variables.
    // Left in place, it would reach into a finished test when a later ship is found.
    void TearDown() override { Ship::onFound = nullptr; }
};

using brontavo::test::CaseName;
using brontavo::test::operator<<;
// The ship name is what each case checks, so it names the case too.
struct IdCase {
    const char* name;
    int id;
};
class ShipIdTable : public ::testing::TestWithParam<IdCase> {};

TEST_P(ShipIdTable, ComesFromTheSecondPieceOfTheName) {
    Ship ship;
    ship.SetName(GetParam().name);
    EXPECT_EQ(ship.Id(), GetParam().id);
}

// The first piece need not be "Ship", pieces after the second are ignored, and leading zeros do
// not change the value: "Ship_007" is 7.
INSTANTIATE_TEST_SUITE_P(Ship, ShipIdTable,
                         ::testing::Values(IdCase{"Ship_1", 1}, IdCase{"Ship_3", 3}, IdCase{"Ship_16", 16},
                                           IdCase{"word_42_extra", 42}, IdCase{"Ship_007", 7}),
                         CaseName{});

TEST(Ship, IdOfAMalformedNameThrows) {
    // These names have no second piece, an empty one, or one that is not entirely digits.
    // "Ship_3x" must throw rather than pass as 3.
    for (const char* bad : {"Ship", "Ship_", "Ship_x", "Ship_3x", "", "_"}) {
        Ship ship;
        ship.SetName(bad);
        EXPECT_THROW((void)ship.Id(), std::invalid_argument) << bad;
    }
}

TEST(Ship, TheStarterShipAlwaysCountsAsFoundAndSavesIt) {
    Ship starter;
    starter.SetName("Ship_1");
    // Nothing called SetFound on this ship. The id 1 alone makes it found, and Save writes that
    // answer, not a stored "not found".
    EXPECT_TRUE(starter.found());
    EXPECT_EQ(starter.Save().at("found"), 1);
    Ship other;
    other.SetName("Ship_2");
    EXPECT_FALSE(other.found());
    EXPECT_EQ(other.Save().at("found"), 0);
    other.SetFound(true);
    EXPECT_TRUE(other.found());
}

TEST_F(ShipKind, SaveHoldsExactlyFoundAndCards) {
    ship.SetShipCardsCount(7);
    ship.SetFound(true);
    const Ship::SaveMap saved = ship.Save();
    // Compares the whole map, so a further key in the save data fails here until the test is
    // changed with it.
    EXPECT_EQ(saved, (Ship::SaveMap{{"found", 1}, {"shipCardsCount", 7}}));
}

struct LoadCase {
    const char* name;
    Ship::SaveMap data;
    bool found;
    int cards;
};
class ShipLoadTable : public ::testing::TestWithParam<LoadCase> {};

// The kind starts found with 3 cards; missing keys leave those as they are.
TEST_P(ShipLoadTable, TakesOnlyTheKeysThatArePresent) {
    Ship ship;
    ship.SetName("Ship_4");
    ship.SetFound(true);
    ship.SetShipCardsCount(3);
    // Load runs on a ship that already has state, which is what makes a skipped key visible: a
    // load that reset missing keys would give 0 cards instead of 3.
    ship.Load(GetParam().data);
    EXPECT_EQ(ship.found(), GetParam().found);
    EXPECT_EQ(ship.shipCardsCount(), GetParam().cards);
}

// Only the value 1 means found, so 2 turns the flag off. A saved count of 0 is a present value and
// replaces the 3, unlike a missing key.
INSTANTIATE_TEST_SUITE_P(
    Ship, ShipLoadTable,
    ::testing::Values(LoadCase{"nothing saved keeps the defaults", {}, true, 3},
                      LoadCase{"cards only", {{"shipCardsCount", 9}}, true, 9},
                      LoadCase{"not found", {{"found", 0}}, false, 3},
                      LoadCase{"found two is not found", {{"found", 2}}, false, 3},
                      LoadCase{"found with no cards", {{"found", 1}, {"shipCardsCount", 0}}, true, 0}),
    CaseName{});

TEST_F(ShipKind, CheckFoundShowsTheFoundScreenOncePerKind) {
    int shown = 0;
    Ship* shownShip = nullptr;
    Ship::onFound = [&](Ship& s) {
        ++shown;
        shownShip = &s;
    };
    // The first call marks the ship as found and shows the screen. The second sees the mark and
    // does nothing, so the count stays at 1.
    ship.CheckFound();
    ship.CheckFound();
    EXPECT_TRUE(ship.found());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shownShip, &ship);
}

TEST_F(ShipKind, CheckFoundOnTheStarterOrWithoutAScreenDoesNothingMore) {
    int shown = 0;
    Ship::onFound = [&](Ship&) { ++shown; };
    // Renaming turns the fixture's ship into the starter, which already counts as found, so there
    // is no discovery to show.
    ship.SetName("Ship_1");
    ship.CheckFound();
    EXPECT_EQ(shown, 0);
    // Without a callback the ship must still be marked as found, and the missing callback must not
    // be called.
    Ship::onFound = nullptr;
    ship.SetName("Ship_2");
    ship.CheckFound();
    EXPECT_TRUE(ship.found());
}

struct CapacityCase {
    const char* name;
    double capacity;
    int level;
    double expected;
};
class CapacityTable : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(CapacityTable, GrowsByLevelAndIsAlwaysWhole) {
    Ship ship;
    ship.capacity = LargeNumber(GetParam().capacity);
    // The result is rounded to the nearest whole number. For 1000 at level 1, the factors 0.93 and
    // 1.0854 from the huge-capacity test below give 1009.43, so 1009. At level 10 the second
    // factor is taken to the tenth power, which gives about 2110.6, so 2111.
    EXPECT_EQ(ship.CapacityForLevel(GetParam().level), LargeNumber(GetParam().expected))
        << GetParam().capacity << " at level " << GetParam().level;
}

// 1 at level 200 is 12220141 in single precision; a double exponential would give 12220145.
INSTANTIATE_TEST_SUITE_P(Ship, CapacityTable,
                         ::testing::Values(CapacityCase{"capacity 1 level 1", 1, 1, 1},
                                           CapacityCase{"capacity 1 level 9", 1, 9, 2},
                                           CapacityCase{"capacity 10 level 1", 10, 1, 10},
                                           CapacityCase{"capacity 1000 level 1", 1000, 1, 1009},
                                           CapacityCase{"capacity 1000 level 10", 1000, 10, 2111},
                                           CapacityCase{"capacity 1000 level 100", 1000, 100, 3371162},
                                           CapacityCase{"capacity 10 level 50", 10, 50, 560},
                                           CapacityCase{"capacity 1 level 200", 1, 200, 12220141},
                                           CapacityCase{"capacity 0 level 30", 0, 30, 0}),
                         CaseName{});

TEST(Ship, CapacityOfAHugeKindStaysALargeNumber) {
    Ship ship;
    // 5e400 is beyond the range of a double, which ends near 1.8e308, so the growth has to be
    // applied to the mantissa. The product is about 5.05, still below 10, and the exponent stays
    // at 400.
    ship.capacity = LargeNumber::FromParts(5.0, 400);
    const LargeNumber c = ship.CapacityForLevel(1);
    EXPECT_EQ(c.exponent, 400);
    // The long decimal 0.9300000071525574 is 0.93 in single precision. The tolerance is tight
    // enough that a plain double 0.93 would fail.
    EXPECT_NEAR(c.mantissa, 5.0 * 0.9300000071525574 * 1.0854078531265259, 1e-12);
}

struct BoostCase {
    const char* name;
    int level;
    int boost;
};
class BoostTable : public ::testing::TestWithParam<BoostCase> {};

TEST_P(BoostTable, StepsAtTheLevelRanges) {
    EXPECT_EQ(Ship::BoostForLevel(GetParam().level), GetParam().boost);
}

// Pairs such as 24 and 25 sit on both sides of a step and catch an off-by-one in the comparison.
// The pair 149 and 150 shows the opposite: the boost stays at 30 there. From 200 on it stays at
// 40.
INSTANTIATE_TEST_SUITE_P(Ship, BoostTable,
                         ::testing::Values(BoostCase{"level 1", 1, 0}, BoostCase{"level 24", 24, 0},
                                           BoostCase{"level 25", 25, 10}, BoostCase{"level 49", 49, 10},
                                           BoostCase{"level 50", 50, 20}, BoostCase{"level 99", 99, 20},
                                           BoostCase{"level 100", 100, 30}, BoostCase{"level 149", 149, 30},
                                           BoostCase{"level 150", 150, 30}, BoostCase{"level 199", 199, 30},
                                           BoostCase{"level 200", 200, 40},
                                           BoostCase{"level 1000", 1000, 40}),
                         CaseName{});

struct SpeedCase {
    const char* name;
    float speed;
    int level;
    float seconds;
};
class SpeedTable : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedTable, DividesTheLoopByTheBoostInSinglePrecision) {
    Ship ship;
    ship.speedInSeconds = GetParam().speed;
    // The boost is a percentage that divides the loop time: 14 seconds at level 200 has a boost of
    // 40, so 14 / 1.4 = 10. The comparison is exact, so the expected values are written as float
    // divisions too.
    EXPECT_EQ(ship.SpeedInSecondsForLevel(GetParam().level), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Ship, SpeedTable,
                         ::testing::Values(SpeedCase{"speed 20 level 24", 20, 24, 20.0f},
                                           SpeedCase{"speed 20 level 25", 20, 25, 20.0f / 1.1f},
                                           SpeedCase{"speed 12 level 30", 12, 30, 12.0f / 1.1f},
                                           SpeedCase{"speed 14 level 200", 14, 200, 10.0f},
                                           SpeedCase{"speed 10 level 60", 10, 60, 10.0f / 1.2f}),
                         CaseName{});

TEST(Ship, LoopTimesOfTheWorkedExamples) {
    Ship ship;
    ship.speedInSeconds = 20;
    EXPECT_NEAR(ship.SpeedInSecondsForLevel(25), 18.1818, 1e-4);
    ship.speedInSeconds = 12;
    EXPECT_NEAR(ship.SpeedInSecondsForLevel(30), 10.9091, 1e-4);
    // Levels 150 to 199 keep the 30 percent of the range below.
    ship.speedInSeconds = 13;
    EXPECT_NEAR(ship.SpeedInSecondsForLevel(175), 10.0, 1e-5);
}

// Level 1 carries no upgrade, so the upgrade counts level minus one times: health at level 3 is
// 100 + 2 * 12.5 = 125, damage at level 11 is 10 + 10 * 1.5 = 25. Damage per second divides by the
// reload time, 25 / 2 = 12.5.
TEST_F(ShipKind, HealthAndDamageGrowLinearlyFromLevelOne) {
    EXPECT_EQ(ship.HealthForLevel(1), LargeNumber(100));
    EXPECT_EQ(ship.HealthForLevel(3), LargeNumber(125));
    EXPECT_EQ(ship.DamageForLevel(1), LargeNumber(10));
    EXPECT_EQ(ship.DamageForLevel(11), LargeNumber(25));
    EXPECT_EQ(ship.DamagePerSecondForLevel(11), LargeNumber(12.5));
}

TEST_F(ShipKind, HealthIsSummedInSinglePrecision) {
    ship.health = 0.1f;
    ship.healthUpgrade = 0.1f;
    EXPECT_EQ(ship.HealthForLevel(3).ToDouble(), static_cast<double>(0.1f + 0.1f * 2.0f));
    // Confirms that 0.1 tells the two precisions apart. If both sums were equal, the check above
    // would prove nothing.
    EXPECT_NE(ship.HealthForLevel(3).ToDouble(), 0.1 + 0.1 * 2.0);
}

TEST(Ship, SizeTexts) {
    EXPECT_EQ(Ship::SizeText(Size::Small), "Small Boat");
    EXPECT_EQ(Ship::SizeText(Size::Medium), "Medium Boat");
    EXPECT_EQ(Ship::SizeText(Size::Large), "Large Boat");
    EXPECT_EQ(Ship::SizeText(Size::XLarge), "Huge Boat");
    // A value outside the four sizes gives an empty text instead of failing.
    EXPECT_EQ(Ship::SizeText(static_cast<Size>(7)), "");
    Ship ship;
    ship.shipSize = Size::Large;
    EXPECT_EQ(ship.SizeText(), "Large Boat");
}

TEST(Ship, DistanceDefaultsTo8000) {
    EXPECT_EQ(Ship().distance, 8000);
}

}  // namespace
}  // namespace fleet_test
