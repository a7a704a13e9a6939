/*
 * Checks the player's fleet and the catalogue of ship kinds. A save is a list of integer maps, one
 * per ship, and a load looks up each entry's kind by its id, so the tests that load ships create
 * the kinds first and then fill the catalogue. A load renews a held ship when an entry matches its
 * kind and purchase time, and drops the ships that no entry claims. Dropped ships leave the fleet
 * at once but are freed in a later frame, which is why several tests run one frame before they
 * look at refs again.
 */
#include "FleetTestScene.h"

#include "../CaseName.h"
#include "fleet/ShipRef.h"

namespace fleet_test {
namespace {

class ShipUserControllerTest : public FleetTestScene {};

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
    // The ship without a kind is in no size list but still counts as part of the fleet.
    EXPECT_EQ(Fleet().All().size(), 4u);
}

// Removing a ship that is already gone, or null, changes nothing, and neither does the frame that
// follows.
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

TEST_F(ShipUserControllerTest, SaveIsEveryShipsMapInFleetOrder) {
    Kind("Ship_1");
    Kind("Ship_5", Size::Medium);
    // Ship_5 joins first although Ship_1 was created first, so the saved order can only come from
    // the fleet.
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

// No kind 3 exists, so the second entry throws even though the first one is good.
TEST_F(ShipUserControllerTest, ABadEntryStopsTheLoad) {
    Kind("Ship_1");
    Catalogue();
    EXPECT_THROW(Fleet().Load({{{"ship", 1}, {"buyTime", 1}, {"level", 1}},
                               {{"ship", 3}, {"buyTime", 1}, {"level", 1}}}),
                 std::runtime_error);
}

// What a reload does to the refs screens hold: the saved fleet after it, and which refs (by the
// ship they named before) still find a ship. Held before: Ship_1 bought at 1, Ship_1 at 2, twice
// Ship_5 at 3 (the same kind in the same second).
struct ReloadCase {
    const char* name;
    ShipUserController::SaveArray saved;
    std::vector<int> found;  // for each held ship, the index in the reloaded fleet it is, or -1
};

class ShipUserControllerReloadTest : public FleetTestScene, public ::testing::WithParamInterface<ReloadCase> {};

// Loads four ships, takes a ref to each, changes the ships, then loads the case's save over them.
// Each ref must then give the very same object at its new index, or null.
TEST_P(ShipUserControllerReloadTest, RenewsHeldShipsInPlaceAndDropsTheRest) {
    Kind("Ship_1");
    Kind("Ship_5", Size::Medium);
    Catalogue();
    // The last two entries agree in kind and purchase time and differ only in level, so they can
    // be paired with saved entries only by their order.
    const ShipUserController::SaveArray held = {{{"ship", 1}, {"buyTime", 1}, {"level", 2}},
                                                {{"ship", 1}, {"buyTime", 2}, {"level", 3}},
                                                {{"ship", 5}, {"buyTime", 3}, {"level", 4}},
                                                {{"ship", 5}, {"buyTime", 3}, {"level", 5}}};
    Fleet().Load(held);
    const std::vector<ShipUser*> before = Fleet().All();
    std::vector<Scripts::Ship::ShipRef> refs;
    for (ShipUser* ship : before) {
        ship->Upgrade();  // played after the save: the reload must bring back the saved level
        // None of the saves holds a fight slot, so this value must be back at 0 after the reload.
        ship->fightSlot = 1;
        refs.emplace_back(ship);
    }

    Fleet().Load(GetParam().saved);
    scene.Frame(0.016f);  // the ships that left are freed now

    const std::vector<ShipUser*> after = Fleet().All();
    // Must stop the test on a mismatch, because the loops below index both lists by position.
    ASSERT_EQ(after.size(), GetParam().saved.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->level(), GetParam().saved[i].at("level")) << i;
        EXPECT_EQ(after[i]->fightSlot, 0) << i << ": a slot the save does not hold is not kept";
    }
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const int at = GetParam().found[i];
        EXPECT_EQ(refs[i].get(), at < 0 ? nullptr : after[static_cast<std::size_t>(at)]) << "held ship " << i;
        // For a dropped ship the pointer in before is stale by now, so it is compared only where
        // the ship was found again.
        if (at >= 0) {
            EXPECT_EQ(after[static_cast<std::size_t>(at)], before[i]) << "renewed, not replaced";
        }
    }
}

// In oneSoldSinceThen the ship bought at 2 is missing, so the later ones move down: held 2 is now
// at 1 and held 3 at 2. In anotherOrder a single Ship_5 entry meets two equal held ships: the
// first takes it, the second is dropped, and level 9 does not hinder the match. In anotherFleet
// the kinds are known but the times differ; Ship_5 at 1 does not match Ship_1 at 1, so kind and
// time must both agree.
INSTANTIATE_TEST_SUITE_P(
    ShipUserController, ShipUserControllerReloadTest,
    ::testing::Values(
        ReloadCase{"theSameFile",
                   {{{"ship", 1}, {"buyTime", 1}, {"level", 2}},
                    {{"ship", 1}, {"buyTime", 2}, {"level", 3}},
                    {{"ship", 5}, {"buyTime", 3}, {"level", 4}},
                    {{"ship", 5}, {"buyTime", 3}, {"level", 5}}},
                   {0, 1, 2, 3}},
        ReloadCase{"oneSoldSinceThen",
                   {{{"ship", 1}, {"buyTime", 1}, {"level", 2}},
                    {{"ship", 5}, {"buyTime", 3}, {"level", 4}},
                    {{"ship", 5}, {"buyTime", 3}, {"level", 5}}},
                   {0, -1, 1, 2}},
        ReloadCase{"anotherOrder",
                   {{{"ship", 5}, {"buyTime", 3}, {"level", 9}}, {{"ship", 1}, {"buyTime", 1}, {"level", 8}}},
                   {1, -1, 0, -1}},
        ReloadCase{"anotherFleet",
                   {{{"ship", 1}, {"buyTime", 7}, {"level", 1}}, {{"ship", 5}, {"buyTime", 1}, {"level", 1}}},
                   {-1, -1, -1, -1}},
        ReloadCase{"empty", {}, {-1, -1, -1, -1}}),
    brontavo::test::CaseName{});

// A failed load is not rolled back. The first entry renews the first ship, then the unknown kind 3
// throws before anything has claimed the second ship, which is dropped all the same.
TEST_F(ShipUserControllerTest, ALoadThatFailsPartWayDropsTheShipsItDidNotReach) {
    Kind("Ship_1");
    Catalogue();
    Fleet().Load({{{"ship", 1}, {"buyTime", 1}, {"level", 1}}, {{"ship", 1}, {"buyTime", 2}, {"level", 1}}});
    const Scripts::Ship::ShipRef first(Fleet().All()[0]);
    const Scripts::Ship::ShipRef second(Fleet().All()[1]);
    EXPECT_THROW(Fleet().Load({{{"ship", 1}, {"buyTime", 1}, {"level", 1}}, {{"ship", 3}, {"buyTime", 1}, {"level", 1}}}),
                 std::runtime_error);
    scene.Frame(0.016f);
    EXPECT_NE(first.get(), nullptr) << "reached before the bad entry: still in the fleet";
    EXPECT_EQ(second.get(), nullptr) << "never reached: left the fleet, and no ref finds it";
}

TEST_F(ShipUserControllerTest, ARefFindsNoShipOnceItLeftTheFleet) {
    ShipUser& ship = MakeShip(Kind("Ship_1"));
    const Scripts::Ship::ShipRef ref(&ship);
    EXPECT_EQ(ref.get(), &ship);
    EXPECT_TRUE(ref.Is(&ship));
    ship.Sell();
    EXPECT_EQ(ref.get(), nullptr) << "retired this frame, freed the next: found neither time";
    scene.Frame(0.016f);
    EXPECT_EQ(ref.get(), nullptr);
    // An empty ref names no ship, and it does not count null as its ship either.
    EXPECT_EQ(Scripts::Ship::ShipRef().get(), nullptr);
    EXPECT_FALSE(Scripts::Ship::ShipRef().Is(nullptr));
}

class ShipControllerTest : public FleetTestScene {};

// Asks for the instance directly, because the Catalogue helper assigns the list itself and would
// hide a failed fill. The order is that of creation, not of ids: Ship_2 comes last, after Ship_5.
TEST_F(ShipControllerTest, FillsItselfFromTheRegistryOnCreation) {
    Kind("Ship_1");
    Kind("Ship_5", Size::Medium);
    Kind("Ship_2");
    ShipController& catalogue = *ShipController::Instance();
    ASSERT_EQ(catalogue.All().size(), 3u);
    EXPECT_EQ(catalogue.All()[0]->name(), "Ship_1");
    EXPECT_EQ(catalogue.All()[2]->name(), "Ship_2");
}

// Find goes by id and not by position: kind 5 is second in the list. BySize keeps the list's
// order.
TEST_F(ShipControllerTest, FindAndBySize) {
    Ship& one = Kind("Ship_1");
    Ship& five = Kind("Ship_5", Size::Medium);
    Ship& two = Kind("Ship_2");
    ShipController& catalogue = Catalogue();
    EXPECT_EQ(catalogue.Find(5), &five);
    EXPECT_EQ(catalogue.Find(1), &one);
    EXPECT_EQ(catalogue.BySize(Size::Small), (std::vector<Ship*>{&one, &two}));
    EXPECT_TRUE(catalogue.BySize(Size::XLarge).empty());
    // Catches by hand because the message is checked too: it has to name the id that was asked
    // for.
    try {
        (void)catalogue.Find(4);
        FAIL() << "no kind 4";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Id 4"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace fleet_test
