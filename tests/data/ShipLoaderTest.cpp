/*
 * Loads ship kinds from JSON files into a registry and checks the fields, the order, the links
 * between kinds and the failure messages. Most tests write small files into a temporary folder,
 * starting from one complete ship and changing what the case is about, then run the loader over
 * that folder. A second fixture loads the game's own assets instead and checks rules that the data
 * has to keep, such as ids, sizes, upgrade chains and the pace of the first purchase.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "../CaseName.h"
#include "core/GameEvent.h"
#include "data/Ship.h"
#include "data/ShipLoader.h"
#include "engine/AssetRegistry.h"

namespace fleet_test {
namespace {

using nlohmann::json;
using Scripts::Data::Ship;
using Scripts::Data::ShipLoader;
using Scripts::Objects::GameEvent;
using Size = Ship::Size;

// Holds the fields a load needs, so a test can break one and know that the failure comes from it.
// The optional distance, shipCardsCount, nextShip and found are left out. Capacity is text in
// exponent form: "1.5E+3" has to load as 1500.
json ValidShip() {
    return json::parse(R"({
        "shipName": "Dinghy", "shipSize": "Medium", "capacity": "1.5E+3", "speedInSeconds": 6,
        "health": 100, "healthUpgrade": 12.5, "damage": 10, "damageUpgrade": 1.5, "reloadInSeconds": 1.5,
        "price": 10, "upgradePrice": 20, "maxLevel": 200, "fightUnlock": 3,
        "spriteShop": "s", "spriteRight": "r", "spriteForward": "f", "spriteLeft": "l", "spriteBackward": "b",
        "upgradeEvent": "shipUpgraded", "buyEvent": "shipBought"
    })");
}

// An asset folder of its own for the running test, removed afterwards.
class ShipLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs that run side by side apart, and the test name
        // separates tests within one program. A parameterised test has a slash in its name, which
        // makes a nested path here, so the folders must be made with create_directories.
        root = std::filesystem::temp_directory_path() /
               ("brontavo-ships-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what an interrupted run with the same process id may have left, as a stray ship
        // file would be loaded along with the test's own.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Ships");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Write(const std::string& name, const json& data) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the loader reads it.
        std::ofstream(root / "Ships" / (name + ".json")) << data.dump();
    }
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(root / "Ships" / (name + ".json")) << text;
    }
    // The message of the load's failure.
    std::string Failure() {
        try {
            ShipLoader::LoadAll(registry, root);
        } catch (const std::exception& e) {
            return e.what();
        }
        // Contains no file name, so a load that wrongly succeeds fails the message checks of the
        // callers.
        return "no failure";
    }

    std::filesystem::path root;
    engine::AssetRegistry registry;
};

TEST_F(ShipLoaderTest, ReadsEveryFieldNamedByFileStem) {
    json data = ValidShip();
    data["distance"] = 9000;
    data["shipCardsCount"] = 4;
    Write("Ship_3", data);
    ShipLoader::LoadAll(registry, root);
    Ship& ship = registry.Get<Ship>("Ship_3");
    EXPECT_EQ(ship.Id(), 3);
    EXPECT_EQ(ship.shipName, "Dinghy");
    EXPECT_EQ(ship.shipSize, Size::Medium);
    EXPECT_EQ(ship.capacity, LargeNumber(1500));
    EXPECT_EQ(ship.distance, 9000);
    EXPECT_FLOAT_EQ(ship.speedInSeconds, 6);
    EXPECT_FLOAT_EQ(ship.healthUpgrade, 12.5f);
    EXPECT_FLOAT_EQ(ship.reloadInSeconds, 1.5f);
    EXPECT_EQ(ship.price, 10);
    EXPECT_EQ(ship.upgradePrice, LargeNumber(20));
    EXPECT_EQ(ship.maxLevel, 200);
    EXPECT_EQ(ship.fightUnlock, 3);
    EXPECT_EQ(ship.spriteShop, "s");
    EXPECT_EQ(ship.spriteBackward, "b");
    EXPECT_EQ(ship.nextShip, nullptr);
    EXPECT_EQ(ship.shipCardsCount(), 4);
    // The file has no "found" field and id 3 is not the starter ship, so the kind begins as not
    // found.
    EXPECT_FALSE(ship.found());
    EXPECT_EQ(ship.upgradeEvent, registry.Find<GameEvent>("shipUpgraded"));
    EXPECT_EQ(ship.buyEvent, registry.Find<GameEvent>("shipBought"));
}

TEST_F(ShipLoaderTest, DistanceDefaultsAndEventsAreSharedOrReused) {
    // Registered before the load, so the loader has to pick up this event by its name rather than
    // add a second one.
    GameEvent& existing = registry.Add<GameEvent>("shipBought");
    Write("Ship_1", ValidShip());
    Write("Ship_2", ValidShip());
    ShipLoader::LoadAll(registry, root);
    EXPECT_EQ(registry.Get<Ship>("Ship_1").distance, 8000);
    EXPECT_EQ(registry.Get<Ship>("Ship_1").buyEvent, &existing);
    EXPECT_EQ(registry.Get<Ship>("Ship_2").upgradeEvent, registry.Get<Ship>("Ship_1").upgradeEvent);
    // Two ships name two events each, four references in total, but they share the names. One
    // event existed already and the other is created once, which leaves two.
    EXPECT_EQ(registry.All<GameEvent>().size(), 2u);
}

TEST_F(ShipLoaderTest, OrdersByNumberAndResolvesChainsAfterAllAreLoaded) {
    // Sorting these names as plain text would put Ship_10 before Ship_2. The expected order 1, 2,
    // 10 shows that the number decides.
    for (int id : {10, 2, 1}) {
        json data = ValidShip();
        // Ship_1 comes first in the order and points at the last one, so its link can be set only
        // once Ship_10 is in the registry.
        if (id == 1) data["nextShip"] = "Ship_10";  // a later file
        // An explicit null means the same as leaving the field out: the chain ends here.
        if (id == 2) data["nextShip"] = nullptr;
        Write("Ship_" + std::to_string(id), data);
    }
    ShipLoader::LoadAll(registry, root);
    const auto all = registry.All<Ship>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "Ship_1");
    EXPECT_EQ(all[1]->name(), "Ship_2");
    EXPECT_EQ(all[2]->name(), "Ship_10");
    EXPECT_EQ(all[0]->nextShip, all[2]);
    EXPECT_EQ(all[1]->nextShip, nullptr);
}

TEST_F(ShipLoaderTest, AMissingFolderLoadsNothing) {
    std::filesystem::remove_all(root / "Ships");
    ShipLoader::LoadAll(registry, root);
    EXPECT_TRUE(registry.All<Ship>().empty());
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
// One broken field and the text its message must contain. As null stands for removal, a case
// cannot put a JSON null into the file.
struct BadCase {
    const char* name;
    const char* field;
    json value;  // null: the field is removed
    const char* fragment;
};
class ShipLoaderBadField : public ShipLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ShipLoaderBadField, StopsNamingTheFileAndTheField) {
    json data = ValidShip();
    if (GetParam().value.is_null())
        data.erase(GetParam().field);
    else
        data[GetParam().field] = GetParam().value;
    Write("Ship_4", data);
    const std::string message = Failure();
    EXPECT_NE(message.find("Ship_4.json"), std::string::npos) << message;
    // The field is searched with its single quotes, so a mention of the same word elsewhere in the
    // message does not count.
    EXPECT_NE(message.find(std::string("'") + GetParam().field + "'"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().fragment), std::string::npos) << message;
}

// The values sit on or just past a limit where there is one: 0 is refused for speed because it
// must be above 0, and 0 for maxLevel because it must be at least 1. Optional fields such as
// distance and found are still checked for type when present. The case "next ship itself" depends
// on the test writing its file as Ship_4, which makes "Ship_4" a link to itself.
INSTANTIATE_TEST_SUITE_P(ShipLoader, ShipLoaderBadField,
                         ::testing::Values(BadCase{"ship name missing", "shipName", nullptr, "missing"},
                                           BadCase{"unknown size", "shipSize", "Tiny", "Tiny"},
                                           BadCase{"capacity not a number", "capacity", "lots", "lots"},
                                           BadCase{"capacity an array", "capacity", json::array(), "array"},
                                           BadCase{"speed zero", "speedInSeconds", 0, "above 0"},
                                           BadCase{"reload negative", "reloadInSeconds", -1, "above 0"},
                                           BadCase{"price a fraction", "price", 1.5, "int"},
                                           BadCase{"max level zero", "maxLevel", 0, "at least 1"},
                                           BadCase{"distance text", "distance", "far", "int"},
                                           BadCase{"sprite a number", "spriteLeft", 3, "string"},
                                           BadCase{"buy event empty", "buyEvent", "", "empty"},
                                           BadCase{"upgrade event missing", "upgradeEvent", nullptr,
                                                   "upgradeEvent"},
                                           BadCase{"next ship unknown", "nextShip", "Ship_99", "Ship_99"},
                                           BadCase{"next ship itself", "nextShip", "Ship_4", "own"},
                                           BadCase{"found a number", "found", 1, "true or false"}),
                         CaseName{});

TEST_F(ShipLoaderTest, AFileThatIsNoJsonOrANameWithoutANumberStops) {
    WriteText("Ship_5", "{ not json");
    EXPECT_NE(Failure().find("Ship_5.json"), std::string::npos);
    // The broken file has to go before the second load, otherwise it could be the one that stops
    // it and Boat.json would not be tested.
    std::filesystem::remove(root / "Ships" / "Ship_5.json");
    Write("Boat", ValidShip());
    const std::string message = Failure();
    EXPECT_NE(message.find("Boat.json"), std::string::npos) << message;
}

TEST_F(ShipLoaderTest, TwoFilesWithOneIdStop) {
    // The file names differ, so only the number behind the underscore collides: both give Id 3.
    Write("Ship_3", ValidShip());
    Write("Boat_3", ValidShip());
    const std::string message = Failure();
    EXPECT_NE(message.find("Id 3"), std::string::npos) << message;
}

// The authored kinds of the game itself.
class AuthoredShips : public ::testing::Test {
protected:
    // Reads the real asset folder, whose path the build supplies, so an edit to the game's ship
    // files can make these tests fail without a code change.
    void SetUp() override { ShipLoader::LoadAll(registry, BRONTAVO_ASSET_DIR); }
    engine::AssetRegistry registry;
};

TEST_F(AuthoredShips, SixteenKindsFourOfEachSizeInIdOrder) {
    const auto all = registry.All<Ship>();
    ASSERT_EQ(all.size(), 16u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->Id(), static_cast<int>(i) + 1);
        // Integer division groups the sorted kinds by four: indexes 0 to 3 give size value 0, 4 to
        // 7 give 1, and 12 to 15 give 3. Ship_5 is at index 4 and so must have size value 1. The
        // check relies on the numeric values of Size.
        EXPECT_EQ(all[i]->shipSize, static_cast<Size>(i / 4)) << all[i]->name();
        EXPECT_EQ(all[i]->spriteRight, "ship_" + std::to_string(i + 1) + "_right");
        EXPECT_GE(all[i]->fightUnlock, 1);
        EXPECT_LE(all[i]->fightUnlock, 30);
    }
}

TEST_F(AuthoredShips, ChainsStayInsideASizeAndEndOncePerSize) {
    int ends = 0;
    for (const Ship* ship : registry.All<Ship>()) {
        if (!ship->nextShip) {
            ++ends;
            continue;
        }
        EXPECT_EQ(ship->nextShip->shipSize, ship->shipSize) << ship->name();
        EXPECT_EQ(ship->nextShip->Id(), ship->Id() + 1) << ship->name();
    }
    // A link may only go to the next id of the same size. With four kinds per size, the fourth
    // cannot link on, since the next id has another size. Those are four ends already, so a count
    // of four means that the other twelve kinds are linked.
    EXPECT_EQ(ends, 4);
}

TEST_F(AuthoredShips, BiggerKindsReachLevel200) {
    for (const Ship* ship : registry.All<Ship>())
        if (ship->shipSize == Size::Large || ship->shipSize == Size::XLarge) {
            EXPECT_GE(ship->maxLevel, 200) << ship->name();
        }
}

// A new player taps the starter ship loop after loop; the second dock costs 150 credits.
TEST_F(AuthoredShips, TheStarterShipPaysForTheSecondDockWithinTwoMinutes) {
    const Ship& starter = registry.Get<Ship>("Ship_1");
    EXPECT_EQ(starter.shipSize, Size::Small);
    const LargeNumber perLoop = starter.CapacityForLevel(1);
    // Credits arrive per finished loop, so a started loop counts in full. With 40 credits a loop,
    // 150 / 40 = 3.75 would become 4 loops.
    const double loops = std::ceil(150.0 / perLoop.ToDouble());
    const double tapDelay = 0.5;
    // The player's reaction time is added to every loop: 4 loops of 10 seconds would take 4 * 10.5
    // = 42 seconds. Level 1 values are used throughout, so no upgrade is assumed on the way.
    EXPECT_LE(loops * (starter.SpeedInSecondsForLevel(1) + tapDelay), 120.0) << perLoop.ToGeneralString();
}

}  // namespace
}  // namespace fleet_test
