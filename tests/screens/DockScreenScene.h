/*
 * Runs a whole Game on an empty save directory under a hand-set clock, and gives tests short ways
 * to reach its docks, fleet, ship kinds and tutorial step. SetUp clears the directory, constructs
 * the game, steps two frames and then takes the dock screen from the overlay registry. The static
 * helpers go through singletons, so they work only while the game exists. Tests change the state
 * through them, click on the screen, and compare the list entries or the save file on disk.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../persistence/TestDir.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/Utils.h"
#include "data/Ship.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "fleet/OriginalText.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "scene/Game.h"
#include "screens/DockScreen.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipInventory.h"
#include "screens/ShipShop.h"
#include "services/TutorialController.h"

namespace dockscreen_test {

using Scripts::Data::Ship;
using Scripts::Screens::Overlay::DockScreen;
using Scripts::Screens::Overlay::ShipInventory;
using Scripts::Screens::Overlay::ShipShop;
using Scripts::Ship::ShipUser;
using Size = Ship::Size;

// The real game (authored ships, docks and screens) on a new save, after its first frame.
class DockScreenScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir = brontavo::test::TestSaveDir();
        // Leftovers of an earlier run that was cut short would otherwise load as an existing save.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game = std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, dir});
        Frames(2);
        screen = Scripts::Screens::Overlay::OverlayScreen::Instance()->dockScreen;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // screen without a check of their own.
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        // The game goes first, while its save directory still exists; the directory is deleted
        // after it.
        game.reset();
        std::filesystem::remove_all(dir);
        engine::Log::SetEcho(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->Frame(1.0f / 60);
    }
    static Scripts::Controller::PortController& Ports() {
        return *Scripts::Controller::PortController::Instance();
    }
    static Scripts::Controller::ShipUserController& Fleet() {
        return *Scripts::Controller::ShipUserController::Instance();
    }
    static Ship& Kind(int id) { return *Scripts::Controller::ShipController::Instance()->Find(id); }
    static Scripts::Port::PortMap& Dock(int id) { return *Ports().Get(id); }
    static void SetStep(int step) { Scripts::Controller::TutorialController::Instance()->currentStep = step; }
    static int Step() { return Scripts::Controller::TutorialController::Instance()->currentStep; }

    // A bought dock; docks are bought in order, so every dock before it is bought too.
    static Scripts::Port::PortMap& Bought(int id) {
        // Walks the docks in list order and stops after the one asked for. Bought(3) marks each
        // dock up to number 3 as purchased, passes over those that already are, and leaves the
        // later ones alone.
        for (auto* port : Ports().ports) {
            if (!port->purchased()) port->SetPurchased(true);
            if (port->Id() == id) break;
        }
        return Dock(id);
    }
    // An owned ship of that kind without a dock.
    static ShipUser& Undocked(int kind, int level = 1) {
        ShipUser& ship = *Fleet().Create();
        ship.SetShip(&Kind(kind));
        while (ship.level() < level) ship.Upgrade();
        return ship;
    }
    // Needs at least one kind of that size in the catalogue, because front() of an empty list is
    // undefined.
    static int FirstKindOf(Size size) {
        return Scripts::Controller::ShipController::Instance()->BySize(size).front()->Id();
    }

    // The shop entries shown now, in list order.
    std::vector<ShipShop*> ShownEntries() const {
        std::vector<ShipShop*> out;
        // Entries are told apart by their own active flag, so hidden surplus entries are left out
        // even though they remain children of the list.
        for (const auto& child : screen->scrollContent->children())
            if (child->activeSelf())
                if (auto* entry = child->GetComponent<ShipShop>()) out.push_back(entry);
        return out;
    }
    std::vector<ShipInventory*> InventoryEntries() const {
        std::vector<ShipInventory*> out;
        // A destroyed entry can stay among the children until a later frame, so it is filtered out
        // here and tests can count right after a rebuild.
        for (const auto& child : screen->scrollContentInventory->children())
            if (!child->destroyed())
                if (auto* entry = child->GetComponent<ShipInventory>()) out.push_back(entry);
        return out;
    }
    // The owned ships of the save file on disk, and one kind's cards there.
    nlohmann::json SavedFleet() const { return OnDisk()["shipUserController"]["value"]; }
    int SavedCards(int kind) const {
        return OnDisk()["ship_" + std::to_string(kind)]["value"]["shipCardsCount"];
    }
    // Reads the file afresh on each call, so a test sees what has been written so far and not the
    // state in memory.
    nlohmann::json OnDisk() const {
        std::ifstream in(dir / "SaveFile.json");
        return nlohmann::json::parse(in);
    }
    Scripts::Objects::GameEvent& Event(const std::string& name) const {
        return *game->assets().Find<Scripts::Objects::GameEvent>(name);
    }

    engine::ManualWallClock clock{1'767'225'600};
    // Field initialisers run before SetUp, so the clock is already in place when the Game is
    // constructed.
    engine::ScopedWallClock useClock{clock};
    std::filesystem::path dir;
    std::unique_ptr<scene::Game> game;
    DockScreen* screen = nullptr;
};

}  // namespace dockscreen_test
