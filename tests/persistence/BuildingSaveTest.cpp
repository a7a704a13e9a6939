/*
 * Checks how the two flags of a building, bought and canBuy, are saved and restored, and how a
 * load treats older or broken files. The fixture adds two buildings to the harbour, one of them
 * shown on the map, and links them to the save controller without starting the game. A test may
 * therefore write a save file first and then call Start, whose frame loads it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Harbour.h"
#include "TestDir.h"
#include "core/GameController.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "data/Building.h"
#include "engine/ui/Button.h"
#include "screens/MapBuilding.h"

namespace brontavo::test {
namespace {

using Scripts::Data::Building;

// The harbour with two buildings in its save: the Dock building on the map (so a load refreshes
// its tutorial state) and the Booster, authored buyable.
struct Buildings : Harbour {
    Buildings() : Harbour(TestSaveDir()) {
        dock = &Make("Dock", Building::Type::Dock, false);
        booster = &Make("Booster", Building::Type::Booster, true);
        // The fields are filled while the object is staged, before Commit puts it into the scene,
        // so nothing there meets a half-wired building.
        auto staged = scene.Stage("Building_Dock");
        onMap = &staged->AddComponent<Scripts::Screens::MapBuilding>();
        onMap->building = dock;
        onMap->credits = credits;
        onMap->btnBuy = &engine::Scene::AdoptStaged(*staged, scene.Stage("BtnBuy")).AddComponent<engine::Button>();
        onMap->tutorialArrowBuy = &engine::Scene::AdoptStaged(*staged, scene.Stage("Arrow"));
        scene.Commit(std::move(staged));
        tutorial->tutorialIncrease = &assets.Add<Scripts::Objects::GameEvent>("tutorialIncrease");
        auto& counter = scene.CreateObject("StepCounter").AddComponent<Scripts::GameEventListener>();
        counter.SetEvent(tutorial->tutorialIncrease);
        // Counts how often the tutorial event is raised, so a test can tell a step taken from a
        // step merely restored.
        counter.AddResponse([this] { ++stepEvents; });
        save->buildings = {dock, booster};
        save->mapBuildings = {onMap};
        game = &scene.CreateObject("GameController").AddComponent<Scripts::Controller::GameController>();
        game->saveController = save;
        save->gameController = game;
    }
    Building& Make(const std::string& name, Building::Type type, bool canBuy) {
        Building& b = assets.Add<Building>(name);
        b.type = type;
        b.price = LargeNumber(100.0);
        b.canBuy = canBuy;
        return b;
    }
    // Kept out of the constructor so that a test can put a save file in place before the first
    // frame reads it.
    void Start() { Frames(1); }

    Building* dock = nullptr;
    Building* booster = nullptr;
    Scripts::Screens::MapBuilding* onMap = nullptr;
    Scripts::Controller::GameController* game = nullptr;
    int stepEvents = 0;
};

TEST(BuildingSave, BothFlagsAreSavedUnderTheBuildingsNameAndComeBack) {
    Buildings h;
    h.Start();
    h.booster->bought = true;
    // The pause is what writes the save here; setting the flag alone does not.
    h.scene.SendPause(true);
    EXPECT_EQ(h.store->GetBoolMap("building_Booster"), (Building::SaveMap{{"bought", true}, {"canBuy", true}}));
    EXPECT_EQ(h.store->GetBoolMap("building_Dock"), (Building::SaveMap{{"bought", false}, {"canBuy", false}}));

    // Both flags are cleared in memory, so the true values below must come from the load.
    h.booster->bought = false;
    h.booster->canBuy = false;
    h.save->Load();
    EXPECT_TRUE(h.booster->bought);
    EXPECT_TRUE(h.booster->canBuy);
}

TEST(BuildingSave, ABuildingBoughtIsSavedAtOnce) {
    Buildings h;
    h.Start();
    h.dock->canBuy = true;
    // The credits begin at 50, so this makes 150 and the price of 100 leaves 50.
    h.credits->update(LargeNumber(100.0));
    h.onMap->Buy();
    // Reads the file itself, with no pause or quit in between, to show that buying alone wrote it.
    const auto file = nlohmann::json::parse(h.ReadFile("SaveFile.json"));
    EXPECT_EQ(file["building_Dock"]["value"]["bought"], true);
    EXPECT_EQ(LargeNumber::Parse(file["value_Credits"]["value"].get<std::string>()).ToDouble(), 50.0);
}

TEST(BuildingSave, ASaveFromBeforeTheBuildingsAtStepThreeMakesTheDockBuildingBuyable) {
    Buildings h;
    // The buildings load before the tutorial counter does, which still stands at 0 then.
    h.WriteFile("SaveFile.json", R"({"tutorial": {"type": "int", "value": 3}})");
    h.Start();
    EXPECT_EQ(h.tutorial->currentStep, 3);
    EXPECT_TRUE(h.dock->canBuy);
    // The load must also refresh the map, not just the data: the buy button and the arrow show.
    EXPECT_TRUE(h.onMap->btnBuy->gameObject().activeSelf());
    EXPECT_TRUE(h.onMap->tutorialArrowBuy->activeSelf());
    // Authored values stand where the file has nothing.
    EXPECT_TRUE(h.booster->canBuy);
    EXPECT_FALSE(h.booster->bought);
    // A restored step is no step taken.
    EXPECT_EQ(h.stepEvents, 0);
    EXPECT_TRUE(h.KeptAside().empty());
}

TEST(BuildingSave, AnEntryOfAnotherTypeKeepsTheFileAside) {
    Buildings h;
    // The Booster's entry should be a map of flags, and here it is a plain number.
    const std::string broken = R"({"building_Booster": {"type": "int", "value": 1},
                                   "tutorial": {"type": "int", "value": 3}})";
    h.WriteFile("SaveFile.json", broken);
    h.Start();
    const auto kept = h.KeptAside();
    // Must stop the test on failure, since the next line reads kept[0].
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(h.ReadFile(kept[0]), broken);
    // The unreadable entry leaves the authored flags as they were.
    EXPECT_TRUE(h.booster->canBuy);
    EXPECT_FALSE(h.booster->bought);
    // The problem screen starts hidden, so being active means the load brought it up.
    EXPECT_TRUE(h.problem->gameObject().activeSelf());
}

}  // namespace
}  // namespace brontavo::test
