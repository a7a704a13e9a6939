/*
 * Checks one ship of the player's fleet, from its creation through levels, fight figures, saving
 * and loading to its sale. The tests build kinds, docks and a settable clock through the scene
 * fixture, then act on the ship and read back its numbers, its dock and the fleet's list. Loading
 * turns saved ids into pointers, so the kinds and docks a test needs are set up before the load. A
 * ship and its dock point at each other, which is why several tests check both sides. Tables of
 * cases cover the price, the level bar and the load errors.
 */
#include "../CaseName.h"
#include "FleetTestScene.h"
#include "engine/Log.h"

namespace fleet_test {
namespace {

using ports_test::EventCounter;

// Adds nothing to the scene; the parameterised tables below derive from it, so plain and table
// tests start from the same setup.
class ShipUserTest : public FleetTestScene {};

TEST_F(ShipUserTest, ANewShipIsInTheFleetAtOnceAndReadsOneUntilItHasAKind) {
    ShipUser* ship = Fleet().Create();
    // An assertion rather than an expectation, because the next line indexes the list and would
    // read past the end if it were empty.
    ASSERT_EQ(Fleet().All().size(), 1u);
    EXPECT_EQ(Fleet().All()[0], ship);
    EXPECT_EQ(ship->level(), 1);
    EXPECT_EQ(ship->UpgradePrice(), LargeNumber(1));
    EXPECT_EQ(ship->RevenuePerSecond(), LargeNumber(1));
    EXPECT_EQ(ship->getShip(), nullptr);
    EXPECT_EQ(ship->port, nullptr);
    EXPECT_EQ(ship->fightSlot, 0);
    EXPECT_EQ(ship->portTime, 0);
    EXPECT_EQ(ship->buyTime(), 0);
    // Without a kind the price and revenue fall back to 1, but the capacity has no such fallback
    // and throws.
    EXPECT_THROW((void)ship->Capacity(), std::logic_error);
}

// Revenue is the capacity divided by the trip time: 10 / 10 s = 1 per second.
TEST_F(ShipUserTest, CapacityTenAtTenSecondsEarnsOnePerSecond) {
    ShipUser& ship = MakeShip(Kind("Ship_2", Size::Small, 10, 10));
    EXPECT_EQ(ship.Capacity(), LargeNumber(10));
    EXPECT_FLOAT_EQ(ship.SpeedInSeconds(), 10);
    EXPECT_EQ(ship.RevenuePerSecond(), LargeNumber(1));
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
// One row of the price table; price is the whole number expected after rounding, for a kind
// created with 100 as its price argument.
struct PriceCase {
    const char* name;
    int level;
    double price;
};
class UpgradePriceTable : public ShipUserTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(UpgradePriceTable, RoundsTheGrowingPrice) {
    // The base of 100 has already grown at level 1, where the next upgrade costs 126.
    ShipUser& ship = MakeShip(Kind("Ship_2", Size::Small, 10, 10, 100), GetParam().level);
    EXPECT_EQ(ship.UpgradePrice(), LargeNumber(GetParam().price)) << "level " << GetParam().level;
}

INSTANTIATE_TEST_SUITE_P(ShipUser, UpgradePriceTable,
                         ::testing::Values(PriceCase{"level 1", 1, 126}, PriceCase{"level 2", 2, 147},
                                           PriceCase{"level 50", 50, 213054}),
                         CaseName{});

// Starts at level 24 so that a single upgrade reaches 25, a step at which the trip time is also
// divided by 1.1: 20 s becomes about 18.18 s.
TEST_F(ShipUserTest, UpgradeRaisesTheLevelRecalculatesAndTellsTheKind) {
    Ship& kind = Kind("Ship_2", Size::Small, 1000, 20, 100);
    ShipUser& ship = MakeShip(kind, 24);
    EventCounter upgraded;
    // The counter is attached before the upgrade, since it can only count what is raised
    // afterwards.
    upgraded.Attach(*content, *kind.upgradeEvent);
    // Read before upgrading, to prove that the revenue is recalculated and not left at the level
    // 24 figure.
    const LargeNumber before = ship.RevenuePerSecond();
    ship.Upgrade();
    EXPECT_EQ(ship.level(), 25);
    EXPECT_EQ(upgraded.count, 1);
    EXPECT_FLOAT_EQ(ship.SpeedInSeconds(), 20.0f / 1.1f);
    // The expected divisor is worked out in single precision, like the ship's own trip time; a
    // double quotient would differ in the last digits and break the exact comparison.
    EXPECT_EQ(ship.RevenuePerSecond(), ship.Capacity() / LargeNumber(20.0f / 1.1f));
    EXPECT_GT(ship.RevenuePerSecond(), before);
}

// Upgrade does not consult CanUpgrade, so a caller that must respect the maximum has to ask first.
// With a maximum of 3 the ship goes 2, 3, 4, and CanUpgrade is already false at 3.
TEST_F(ShipUserTest, UpgradePastTheMaximumIsNotRefusedHere) {
    ShipUser& ship = MakeShip(Kind("Ship_2", Size::Small, 10, 10, 100, 3), 2);
    EXPECT_TRUE(ship.CanUpgrade());
    ship.Upgrade();
    EXPECT_FALSE(ship.CanUpgrade());
    ship.Upgrade();
    EXPECT_EQ(ship.level(), 4);
}

TEST_F(ShipUserTest, SetBuyedStampsTheTimeAndTellsTheKind) {
    clock.Set(1700000123);
    Ship& kind = Kind("Ship_2");
    EventCounter bought;
    bought.Attach(*content, *kind.buyEvent);
    // The counter is listening by now, so the single count expected below also shows that making a
    // ship does not raise the buy event; SetBuyed does.
    ShipUser& ship = MakeShip(kind);
    ship.SetBuyed();
    EXPECT_EQ(ship.buyTime(), 1700000123);
    EXPECT_EQ(bought.count, 1);
}

TEST_F(ShipUserTest, AutoRunFromLevelTwentyAndFightFromSlotOne) {
    Ship& kind = Kind("Ship_2");
    // Levels 19 and 20 sit on either side of the threshold, which is inclusive.
    EXPECT_FALSE(MakeShip(kind, 19).AutoRun());
    EXPECT_TRUE(MakeShip(kind, 20).AutoRun());
    ShipUser& fighter = MakeShip(kind);
    // Slot 0 means not fighting; the first real slot is 1.
    EXPECT_FALSE(fighter.activeFight());
    fighter.fightSlot = 1;
    EXPECT_TRUE(fighter.activeFight());
}

// Health and damage grow by their upgrade step for each level above the first. At level 3 that is
// two steps: 100 + 2 * 12.5 = 125 health and 10 + 2 * 2 = 14 damage. Damage per second divides by
// the reload time, 14 / 2 = 7, and the reload time itself does not change with the level.
TEST_F(ShipUserTest, FightStatisticsFollowTheLevel) {
    Ship& kind = Kind("Ship_2");
    kind.health = 100;
    kind.healthUpgrade = 12.5f;
    kind.damage = 10;
    kind.damageUpgrade = 2;
    kind.reloadInSeconds = 2;
    ShipUser& ship = MakeShip(kind, 3);
    EXPECT_EQ(ship.Health(), LargeNumber(125));
    EXPECT_EQ(ship.Damage(), LargeNumber(14));
    EXPECT_EQ(ship.DamagePerSecond(), LargeNumber(7));
    EXPECT_FLOAT_EQ(ship.ReloadInSeconds(), 2);
}

// One row of the level bar table: next is the bar's upper end and current its lower end.
struct RangeCase {
    const char* name;
    int maxLevel;
    int level;
    int next;
    int current;
};
class LevelRangeTable : public ShipUserTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LevelRangeTable, BoundTheLevelBar) {
    const RangeCase& c = GetParam();
    ShipUser& ship = MakeShip(Kind("Ship_2", Size::Small, 10, 10, 100, c.maxLevel), c.level);
    EXPECT_EQ(ship.GetNextLevelRange(), c.next) << "level " << c.level << " of " << c.maxLevel;
    EXPECT_EQ(ship.GetCurrentLevelRange(), c.current) << "level " << c.level << " of " << c.maxLevel;
}

// The rows show bounds at 25, 50, 100, 150, 200 and 300, with the upper end cut to the maximum
// level: 55 of 60 gives 50 to 60. A level on a bound opens the next range, so 25 gives 25 to 50.
// Exactly at the maximum the lower end drops to 0, but a level above it does not: 25 of 20 still
// reads 25.
INSTANTIATE_TEST_SUITE_P(ShipUser, LevelRangeTable,
                         ::testing::Values(RangeCase{"max 60 level 10", 60, 10, 25, 0},
                                           RangeCase{"max 60 level 24", 60, 24, 25, 0},
                                           RangeCase{"max 60 level 25", 60, 25, 50, 25},
                                           RangeCase{"max 60 level 30", 60, 30, 50, 25},
                                           RangeCase{"max 60 level 55", 60, 55, 60, 50},
                                           RangeCase{"max 60 level 60", 60, 60, 60, 0},
                                           RangeCase{"max 300 level 149", 300, 149, 150, 100},
                                           RangeCase{"max 300 level 150", 300, 150, 200, 150},
                                           RangeCase{"max 300 level 199", 300, 199, 200, 150},
                                           RangeCase{"max 300 level 200", 300, 200, 300, 200},
                                           RangeCase{"max 300 level 250", 300, 250, 300, 200},
                                           RangeCase{"max 200 level 200", 200, 200, 200, 0},
                                           RangeCase{"max 20 level 25", 20, 25, 20, 25}),
                         CaseName{});

TEST_F(ShipUserTest, AShipInTheInventorySavesFiveKeys) {
    clock.Set(1000);
    ShipUser& ship = MakeShip(Kind("Ship_7"), 4);
    ship.SetBuyed();
    ship.fightSlot = 2;
    // Saved although the ship has no dock, so the last docking time outlives the stay in the dock.
    ship.portTime = 900;
    // Comparing the whole map also proves that no dock keys are written. The kind is saved as the
    // number in its name, Ship_7 as 7.
    EXPECT_EQ(ship.Save(),
              (ShipUser::SaveMap{
                  {"ship", 7}, {"buyTime", 1000}, {"level", 4}, {"fightSlot", 2}, {"portTime", 900}}));
}

TEST_F(ShipUserTest, ADockedShipSavesSevenKeysWithItsLoopPositionInMilliseconds) {
    clock.Set(2000);
    ShipUser& ship = MakeShip(Kind("Ship_7", Size::Small, 10, 10));
    ports_test::PortMap& dock = MakeDock("Port_3", Size::Small, 0);
    // Docking stamps portTime with the clock, which is where the 2000 below comes from.
    Docked(dock, ship, 4.999f);
    const ShipUser::SaveMap saved = ship.Save();
    EXPECT_EQ(saved.size(), 7u);
    EXPECT_EQ(saved.at("port"), 3);
    EXPECT_EQ(saved.at("lastMapUpdate"), 4999);
    EXPECT_EQ(saved.at("portTime"), 2000);
    // The milliseconds are worked out in single precision, as the loop keeps its time (in double
    // precision 0.35f and 0.45f come out one millisecond short).
    for (const auto& [position, ms] : {std::pair{0.35f, 350}, std::pair{0.45f, 450}, std::pair{0.0f, 0}}) {
        // The dock still holds the ship from the step before, so it is emptied before the ship is
        // docked at the next position.
        dock.RemoveShip();
        Docked(dock, ship, position);
        EXPECT_EQ(ship.Save().at("lastMapUpdate"), ms) << position;
    }
}

TEST_F(ShipUserTest, LoadRestoresTheShipAndDocksItAtTheWholeSecond) {
    Ship& kind = Kind("Ship_7", Size::Small, 10, 10, 100);
    ports_test::PortMap& dock = MakeDock("Port_3", Size::Small, 0);
    // A dock that has not been bought refuses a saved ship, so this is needed for the docking
    // below.
    dock.SetPurchased(true);
    MakeController({&dock});
    Catalogue();
    ShipUser& ship = *Fleet().Create();
    // The clock is left alone and the saved portTime is 44, so a load that stamped the time anew
    // would show up in the check below.
    ship.Load({{"ship", 7},
               {"buyTime", 55},
               {"level", 2},
               {"fightSlot", 1},
               {"portTime", 44},
               {"port", 3},
               {"lastMapUpdate", 4999}});
    EXPECT_EQ(ship.getShip(), &kind);
    EXPECT_EQ(ship.level(), 2);
    EXPECT_EQ(ship.buyTime(), 55);
    EXPECT_EQ(ship.fightSlot, 1);
    EXPECT_EQ(ship.UpgradePrice(), LargeNumber(147));
    EXPECT_EQ(ship.port, &dock);
    EXPECT_EQ(ship.portTime, 44) << "docking again at the load is no docking: the saved time stays";
    EXPECT_EQ(dock.shipUser(), &ship);
    ASSERT_NE(dock.shipMap(), nullptr);
    // Loading drops the fraction that saving keeps: 4999 ms comes back as 4 s, not 4.999 s.
    EXPECT_FLOAT_EQ(dock.shipMap()->lastUpdate(), 4.0f);
}

TEST_F(ShipUserTest, LoadWithoutOptionalKeysKeepsTheDefaults) {
    Kind("Ship_7");
    Catalogue();
    ShipUser& ship = *Fleet().Create();
    // The kind, buy time and level are the required keys; a map with just these loads without an
    // error.
    ship.Load({{"ship", 7}, {"buyTime", 55}, {"level", 3}});
    EXPECT_EQ(ship.fightSlot, 0);
    EXPECT_EQ(ship.portTime, 0);
    EXPECT_EQ(ship.port, nullptr);
}

TEST_F(ShipUserTest, ADockIdNoDockBearsLeavesTheShipInTheInventory) {
    Kind("Ship_7");
    ports_test::PortMap& dock = MakeDock("Port_3", Size::Small, 0);
    MakeController({&dock});
    Catalogue();
    // Empties the log so that the message found below must come from this load.
    engine::Log::Clear();
    ShipUser& ship = *Fleet().Create();
    ship.Load({{"ship", 7}, {"buyTime", 55}, {"level", 3}, {"port", 9}, {"lastMapUpdate", 1000}});
    EXPECT_EQ(ship.port, nullptr);
    // An unknown dock costs the ship its place but not its existence: the load logs the id and
    // carries on.
    EXPECT_EQ(Fleet().All().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("no dock has Id 9"));
}

TEST_F(ShipUserTest, TwoSavedShipsOnOneDockKeepTheSecondInTheInventory) {
    Kind("Ship_7");
    ports_test::PortMap& dock = MakeDock("Port_3", Size::Small, 0);
    dock.SetPurchased(true);
    MakeController({&dock});
    Catalogue();
    // Leaves out lastMapUpdate, so a dock id alone is enough to dock a ship.
    const ShipUser::SaveMap data{{"ship", 7}, {"buyTime", 55}, {"level", 3}, {"port", 3}};
    ShipUser& first = *Fleet().Create();
    first.Load(data);
    ShipUser& second = *Fleet().Create();
    // The first ship loaded holds the dock; the second is not an error and does not push it out.
    second.Load(data);
    EXPECT_EQ(dock.shipUser(), &first);
    EXPECT_EQ(second.port, nullptr);
}

TEST_F(ShipUserTest, ASavedShipOnADockThatCouldNotTakeItStaysInTheInventory) {
    // Each row is a dock offered to a Small ship. It must match in size and be bought, so just the
    // first row docks.
    struct Case {
        const char* name;
        Size dockSize;
        bool bought;
        bool docks;
    };
    const Case cases[] = {{"its size, bought", Size::Small, true, true},
                          {"its size, not bought", Size::Small, false, false},
                          {"another size, bought", Size::Large, true, false}};
    Kind("Ship_7", Size::Small);
    std::vector<ports_test::PortMap*> docks;
    for (const Case& c : cases) {
        // The list's size before the push gives the names Port_3, Port_4 and Port_5, matching the
        // ids 3 + i used in the loads below.
        docks.push_back(&MakeDock("Port_" + std::to_string(3 + docks.size()), c.dockSize, 0));
        if (c.bought) docks.back()->SetPurchased(true);
    }
    MakeController(docks);
    Catalogue();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ShipUser& ship = *Fleet().Create();
        ship.Load({{"ship", 7}, {"buyTime", 55}, {"level", 3}, {"port", static_cast<std::int64_t>(3 + i)}});
        EXPECT_EQ(ship.port != nullptr, cases[i].docks) << cases[i].name;
        EXPECT_EQ(docks[i]->HasShip(), cases[i].docks) << cases[i].name;
    }
}

// One save that must be refused, with a piece of text the error has to contain.
struct LoadErrorCase {
    const char* name;
    ShipUser::SaveMap data;
    const char* fragment;
};
class ShipUserLoadErrors : public ShipUserTest, public ::testing::WithParamInterface<LoadErrorCase> {};

TEST_P(ShipUserLoadErrors, FailWithAClearMessage) {
    Kind("Ship_7");
    Catalogue();
    ShipUser& ship = *Fleet().Create();
    try {
        ship.Load(GetParam().data);
        // Reached only when the load accepted bad data. An exception of a type unrelated to
        // runtime_error is not caught here and fails the test as well.
        FAIL() << "load did not fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().fragment), std::string::npos) << e.what();
    }
}

// An unknown kind must be named by its id and a missing key by its quoted name, so a broken save
// can be traced from the message. Unlike a bad dock id, these stop the load.
INSTANTIATE_TEST_SUITE_P(
    ShipUser, ShipUserLoadErrors,
    ::testing::Values(LoadErrorCase{"unknown kind", {{"ship", 99}, {"buyTime", 1}, {"level", 1}}, "Id 99"},
                      LoadErrorCase{"no ship", {{"buyTime", 1}, {"level", 1}}, "\"ship\""},
                      LoadErrorCase{"no level", {{"ship", 7}, {"buyTime", 1}}, "\"level\""},
                      LoadErrorCase{"no buy time", {{"ship", 7}, {"level", 1}}, "\"buyTime\""}),
    CaseName{});

TEST_F(ShipUserTest, SellLeavesTheFleetAndASecondSellChangesNothing) {
    Ship& kind = Kind("Ship_2");
    ShipUser& kept = MakeShip(kind);
    ShipUser& sold = MakeShip(kind);
    sold.Sell();
    EXPECT_EQ(Fleet().All(), std::vector<ShipUser*>{&kept});
    // Selling takes the ship off the list at once but does not destroy it yet, so the reference
    // may still be used here.
    EXPECT_EQ(sold.level(), 1) << "still readable until the fleet's next frame";
    // The repeat must find nothing to remove; in particular it must not take the other ship of the
    // same kind.
    sold.Sell();
    EXPECT_EQ(Fleet().All(), std::vector<ShipUser*>{&kept});
}

TEST_F(ShipUserTest, SellingADockedShipFreesItsDock) {
    ShipUser& ship = MakeShip(Kind("Ship_2"));
    ports_test::PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    Docked(dock, ship);
    ship.Sell();
    // Both views of the dock must be cleared, or it would keep a pointer to a ship about to be
    // destroyed.
    EXPECT_EQ(dock.shipUser(), nullptr);
    EXPECT_FALSE(dock.HasShip());
}

}  // namespace
}  // namespace fleet_test
