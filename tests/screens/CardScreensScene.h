/*
 * Sets up the ship exchange, lootbox and ship-found screens from their layout files in a bare
 * scene. SetUp goes from events to wiring to layouts to the overlay registry, and the order
 * matters because later steps look up what earlier ones made. Tests then add ships and boxes,
 * press buttons by path, step frames with Run and read texts, visibility or the three event
 * counters. The scene and the asset registry are installed globally for one test and taken out
 * again in TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../core/ResetSingletons.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "data/Fight.h"
#include "data/Lootbox.h"
#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/Components.h"
#include "scene/Wiring.h"
#include "screens/OverlayScreen.h"

namespace card_test {

// The card screens as the game builds them from their layouts, with the overlay registry and the
// scene's wiring (the ship-found hook among it), over a few ship kinds of the test's own.
class CardScreensScene : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetSingletons<Scripts::Screens::Overlay::OverlayScreen>();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        engine::Log::SetEcho(false);
        // The file is a plain JSON array of names. Each becomes an event asset here, before Count
        // looks three of them up by name.
        std::ifstream events(std::string(BRONTAVO_ASSET_DIR) + "/Events.json");
        for (const auto& name : nlohmann::json::parse(events))
            assets.Add<Scripts::Objects::GameEvent>(name.get<std::string>());
        scene::RegisterAllComponents(builder);
        // Registered ahead of LoadFiles so that the trees loaded below pass through the wiring as
        // well.
        builder.OnStaged([this](engine::GameObject& root) { scene::ApplyWiring(root, assets); });
        const std::string layouts = std::string(BRONTAVO_ASSET_DIR) + "/layouts/";
        builder.LoadFiles({layouts + "ShipExchange.json", layouts + "LootboxOpen.json", layouts + "ShipFound.json"});
        // The registry refers to its screens by path, so it is built after the layouts that hold
        // them.
        Build(R"({"name": "Overlays", "components": [{"type": "OverlayScreen", "lootboxOpen": "/LootboxOpen",
                  "shipExchange": "/ShipExchange", "shipFound": "/ShipFound"}]})");
        Count("boxOpen", boxOpens);
        Count("shipFound", shipsFound);
        Count("exchangeEvent", exchanges);
    }
    void TearDown() override {
        // The hook is static and would otherwise outlast this test's scene and assets.
        Scripts::Data::Ship::onFound = nullptr;
        engine::AssetRegistry::Install(nullptr);
        engine::Scene::SetCurrent(nullptr);
        engine::Log::SetEcho(true);
    }

    // Give each ship its own id, since the asset name and the shop sprite both come from it: 7
    // yields Ship_7 and ship_7_shop.
    Scripts::Data::Ship& MakeShip(int id, const std::string& name, int price, int cards = 0, bool found = false) {
        auto& ship = assets.Add<Scripts::Data::Ship>("Ship_" + std::to_string(id));
        ship.shipName = name;
        ship.price = price;
        ship.spriteShop = "ship_" + std::to_string(id) + "_shop";
        ship.SetShipCardsCount(cards);
        ship.SetFound(found);
        return ship;
    }
    Scripts::Data::Lootbox& MakeBox(Scripts::Data::Lootbox::Size size, std::vector<Scripts::Data::LootboxReward> rewards) {
        // Counts up before use, so the first box of a test is Lootbox_1 and no two share a name.
        auto& box = assets.Add<Scripts::Data::Lootbox>("Lootbox_" + std::to_string(++boxes));
        box.size = size;
        box.rewards = std::move(rewards);
        return box;
    }

    [[nodiscard]] Scripts::Screens::Overlay::OverlayScreen& overlays() const {
        return *Scripts::Screens::Overlay::OverlayScreen::Instance();
    }
    [[nodiscard]] engine::GameObject& Object(const std::string& path) const {
        engine::GameObject* o = scene.Find(path);
        if (!o) throw std::out_of_range("no object " + path);
        return *o;
    }
    [[nodiscard]] std::string TextOf(const std::string& path) const {
        return Object(path).GetComponent<engine::Text>()->text;
    }
    [[nodiscard]] engine::Button& ButtonAt(const std::string& path) const {
        return *Object(path).GetComponent<engine::Button>();
    }
    [[nodiscard]] bool Visible(const std::string& path) const { return Object(path).activeInHierarchy(); }
    // Presses a button as a finger would: nothing happens while it is disabled.
    void Press(const std::string& path) { ButtonAt(path).Click(); }
    // Runs the game in frames of 1/60 s.
    void Run(float seconds) {
        // The small margin keeps float rounding from adding a frame: for 0.05 s, t takes the
        // values 0, 0.0167 and 0.0333, then stops at about 0.05, which makes three frames.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) scene.Frame(1.0f / 60);
    }

    // Declared ahead of the scene and so destroyed after it; the listeners in the scene are set to
    // events held here.
    engine::AssetRegistry assets;
    engine::Scene scene;
    engine::LayoutBuilder builder{scene};
    int boxOpens = 0;
    int shipsFound = 0;
    int exchanges = 0;

private:
    void Build(const std::string& layout) {
        builder.Build(nlohmann::json::parse(layout), scene.root(), "test layout");
        scene.Frame(0.016f);
    }
    void Count(const std::string& event, int& counter) {
        auto& listener = scene.CreateObject("Count " + event).AddComponent<Scripts::GameEventListener>();
        listener.SetEvent(assets.Find<Scripts::Objects::GameEvent>(event));
        // The counter is captured by reference, so it has to be a field of the fixture and not a
        // local.
        listener.AddResponse([&counter] { ++counter; });
    }
    int boxes = 0;
};

}  // namespace card_test
