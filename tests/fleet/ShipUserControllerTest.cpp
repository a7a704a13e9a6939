/*
 * Tests the two lists behind the fleet: the ships the player owns, and the catalogue of ship
 * kinds. The owned ships are created, filtered by size, removed, saved and loaded, with their
 * order checked along the way. Loading looks up each saved kind by Id in the catalogue, so a test
 * that loads entries fills the catalogue first.
 */
#include "FleetTestScene.h"

namespace fleet_test {
namespace {

class ShipUserControllerTest : public FleetTestScene {};

// A ship without a kind has no size, so it counts in All(), which gives 4, but turns up in none of
// the sizes asked for.
TEST_F(ShipUserControllerTest, BySizeKeepsFleetOrder) {
    Ship& small = Kind("Ship_1", Size::Small);
    Ship& large = Kind("Ship_9", Size::Large);
    ShipUser& a = MakeShip(small);
    ShipUser& b = MakeShip(large);
    ShipUser& c = MakeShip(small);
    Fleet().Create();  // no kind yet: in no size list
    EXPECT_EQ(Fleet().BySize(Size::Small), (std::vector<ShipUser*>{&a, &c}));
    EXPECT_EQ(Fleet().BySize(Size::Large), (std::vector<ShipUser*>{&b}));
    EXPECT_TRUE(Fleet().BySize(Size::XLarge).empty());
    EXPECT_EQ(Fleet().All().size(), 4u);
}

// Removing the same ship again, or null, is a no-op and must not take out b, which is of the same
// kind. The frame at the end shows that nothing more leaves the list later.
TEST_F(ShipUserControllerTest, RemoveTakesOutOnlyThatShipOnce) {
    Ship& kind = Kind("Ship_1");
    ShipUser& a = MakeShip(kind);
    ShipUser& b = MakeShip(kind);
    Fleet().Remove(&a);
    EXPECT_EQ(Fleet().All(), std::vector<ShipUser*>{&b});
    Fleet().Remove(&a);
    Fleet().Remove(nullptr);
    EXPECT_EQ(Fleet().All(), std::vector<ShipUser*>{&b});
    scene.Frame(0.016f);
    EXPECT_EQ(Fleet().All(), std::vector<ShipUser*>{&b});
}

// Ship_5 is made before Ship_1, so the result can only match if it follows the fleet and not the
// Ids.
TEST_F(ShipUserControllerTest, SaveIsEveryShipsMapInFleetOrder) {
    Kind("Ship_1");
    Kind("Ship_5", Size::Medium);
    MakeShip(assets.Get<Ship>("Ship_5"), 3);
    MakeShip(assets.Get<Ship>("Ship_1"), 2);
    const auto saved = Fleet().Save();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].at("ship"), 5);
    EXPECT_EQ(saved[0].at("level"), 3);
    EXPECT_EQ(saved[1].at("ship"), 1);
}

TEST_F(ShipUserControllerTest, LoadReplacesTheFleetInArrayOrderAndReleasesOldDocks) {
    Ship& kind = Kind("Ship_1");
    Kind("Ship_5", Size::Medium);
    // Takes the kinds registered so far, so it has to come after both calls of Kind.
    Catalogue();
    ports_test::PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    ShipUser& old = MakeShip(kind);
    Docked(dock, old);
    Fleet().Load({{{"ship", 5}, {"buyTime", 1}, {"level", 4}}, {{"ship", 1}, {"buyTime", 2}, {"level", 1}}});
    const auto all = Fleet().All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->getShip()->Id(), 5);
    EXPECT_EQ(all[0]->level(), 4);
    EXPECT_EQ(all[1]->getShip()->Id(), 1);
    EXPECT_FALSE(dock.HasShip()) << "the dock let go of the replaced ship";
}

TEST_F(ShipUserControllerTest, LoadOfAnEmptyArrayEmptiesTheFleet) {
    MakeShip(Kind("Ship_1"));
    Fleet().Load({});
    EXPECT_TRUE(Fleet().All().empty());
}

// The first entry is good and the second names kind 3, which the catalogue lacks. The error
// reaches the caller; what the fleet holds afterwards is left open.
TEST_F(ShipUserControllerTest, ABadEntryStopsTheLoad) {
    Kind("Ship_1");
    Catalogue();
    EXPECT_THROW(Fleet().Load({{{"ship", 1}, {"buyTime", 1}, {"level", 1}},
                               {{"ship", 3}, {"buyTime", 1}, {"level", 1}}}),
                 std::runtime_error);
}

class ShipControllerTest : public FleetTestScene {};

// Asks Instance() directly, because Catalogue() would assign the list itself and hide a controller
// that does not. The order is that of registration: Ship_2 comes last.
TEST_F(ShipControllerTest, FillsItselfFromTheRegistryOnCreation) {
    Kind("Ship_1");
    Kind("Ship_5", Size::Medium);
    Kind("Ship_2");
    ShipController& catalogue = *ShipController::Instance();
    ASSERT_EQ(catalogue.All().size(), 3u);
    EXPECT_EQ(catalogue.All()[0]->name(), "Ship_1");
    EXPECT_EQ(catalogue.All()[2]->name(), "Ship_2");
}

// Ids come from the number in the name, not from the position: 5 finds the second kind. An unknown
// Id throws instead of giving null, and the message names it.
TEST_F(ShipControllerTest, FindAndBySize) {
    Ship& one = Kind("Ship_1");
    Ship& five = Kind("Ship_5", Size::Medium);
    Ship& two = Kind("Ship_2");
    ShipController& catalogue = Catalogue();
    EXPECT_EQ(catalogue.Find(5), &five);
    EXPECT_EQ(catalogue.Find(1), &one);
    EXPECT_EQ(catalogue.BySize(Size::Small), (std::vector<Ship*>{&one, &two}));
    EXPECT_TRUE(catalogue.BySize(Size::XLarge).empty());
    try {
        (void)catalogue.Find(4);
        FAIL() << "no kind 4";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Id 4"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace fleet_test
