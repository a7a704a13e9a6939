/*
 * Checks how a building's two flags are saved and restored, and how BuildingLoader turns JSON
 * files into registered buildings. The loader tests write small files into a temporary asset
 * folder, load them into a fresh registry, and inspect either the building or the error text. The
 * last test loads the game's real asset folder instead, so it also depends on the authored data.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/Building.h"
#include "data/BuildingLoader.h"
#include "engine/AssetRegistry.h"
#include "engine/Resources.h"

namespace data_test {
namespace {

using Scripts::Data::Building;
using Scripts::Data::BuildingLoader;

TEST(Building, SavesBothFlags) {
    Building building;
    building.canBuy = true;
    // The whole map is compared, so a flag that is false must still be written and an extra key
    // fails.
    EXPECT_EQ(building.Save(), (Building::SaveMap{{"bought", false}, {"canBuy", true}}));
}

// Load changes only the keys it finds. With just "bought" saved as true, canBuy keeps the true set
// before the call, and both flags end up true.
TEST(Building, LoadKeepsTheAuthoredValueOfAMissingKey) {
    struct Case {
        const char* name;
        Building::SaveMap saved;
        bool canBuy, bought;
    };
    // Authored: canBuy true, not bought.
    const Case cases[] = {{"empty map (a save from before the buildings)", {}, true, false},
                          {"only bought", {{"bought", true}}, true, true},
                          {"only canBuy", {{"canBuy", false}}, false, false},
                          {"both", {{"canBuy", false}, {"bought", true}}, false, true}};
    for (const Case& c : cases) {
        Building building;
        building.canBuy = true;
        building.Load(c.saved);
        EXPECT_EQ(building.canBuy, c.canBuy) << c.name;
        EXPECT_EQ(building.bought, c.bought) << c.name;
        EXPECT_EQ(building.owned(), c.bought) << c.name;
    }
}

// An asset folder of its own for the running test.
class BuildingLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        root = std::filesystem::temp_directory_path() /
               ("brontavo-buildings-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what an interrupted run with the same process id may have left behind.
        std::filesystem::remove_all(root);
        // An output stream does not create folders, so Buildings has to exist before Write is
        // called.
        std::filesystem::create_directories(root / "Buildings");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a loader reads it. Writing the same name again replaces the old text.
        std::ofstream(root / "Buildings" / (name + ".json")) << text;
    }
    // An empty result means the load succeeded. Only AssetError is caught; another exception type
    // leaves the helper and fails the test.
    std::string LoadError() {
        try {
            BuildingLoader::LoadAll(registry, root);
        } catch (const engine::AssetError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path root;
    engine::AssetRegistry registry;
};

TEST_F(BuildingLoaderTest, ReadsTheAuthoredFields) {
    // The price is given as text in scientific notation and must arrive as the amount 2500.
    Write("Booster", R"({"type": "Booster", "price": "2.5E+3", "image": "building_booster",
                         "buildingName": "Power Station", "canBuy": false})");
    BuildingLoader::LoadAll(registry, root);
    Building* booster = registry.Find<Building>("Booster");
    // Stops the test here when the building is absent, since the lines below dereference the
    // pointer.
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->type, Building::Type::Booster);
    EXPECT_EQ(booster->price, LargeNumber(2500));
    EXPECT_EQ(booster->image, "building_booster");
    EXPECT_EQ(booster->buildingName, "Power Station");
    EXPECT_FALSE(booster->canBuy);
    EXPECT_FALSE(booster->bought);
}

TEST_F(BuildingLoaderTest, AMalformedFileNamesItsFieldAndFile) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each row breaks one field and leaves the others valid, so the field named in the message can
    // only come from that fault. A price may be a number or text, but neither "lots" nor -5 is
    // accepted.
    const Case cases[] = {
        {R"({"type": "Lighthouse", "price": 1, "image": "a", "buildingName": "b", "canBuy": true})", "'type'"},
        {R"({"type": "Dock", "price": "lots", "image": "a", "buildingName": "b", "canBuy": true})", "'price'"},
        {R"({"type": "Dock", "price": -5, "image": "a", "buildingName": "b", "canBuy": true})", "'price'"},
        {R"({"type": "Dock", "price": 1, "image": "a", "buildingName": "b"})", "'canBuy'"},
        {R"({"type": "Dock", "price": 1, "buildingName": "b", "canBuy": true})", "'image'"},
    };
    for (const Case& c : cases) {
        // The registry is replaced for each row so that nothing from the previous attempt carries
        // over; the file itself is overwritten by Write.
        registry = engine::AssetRegistry();
        Write("Dock", c.json);
        const std::string error = LoadError();
        EXPECT_NE(error.find("Dock.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST_F(BuildingLoaderTest, TheGamesBuildingsLoadWithTheirDecorationLocked) {
    BuildingLoader::LoadAll(registry, BRONTAVO_ASSET_DIR);
    // Adding or removing a building in the game's assets means changing this count too.
    EXPECT_EQ(registry.All<Building>().size(), 6u);
    for (Building* building : registry.All<Building>()) {
        // Every building waits for the game to make it buyable; the last two never are.
        EXPECT_FALSE(building->canBuy) << building->name();
        EXPECT_GT(building->price, LargeNumber(0)) << building->name();
    }
    EXPECT_EQ(registry.Find<Building>("Captains")->type, Building::Type::Captains);
    EXPECT_EQ(registry.Find<Building>("Artifacts")->type, Building::Type::Artifacts);
}

}  // namespace
}  // namespace data_test
