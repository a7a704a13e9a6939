/*
 * Builds a small harbour in code for the dock and ship tests. SetUp makes a fresh scene and asset
 * registry current and prepares the wallet and the ship template; the Make functions then add
 * docks, a controller, ship kinds and owned ships on demand. Objects are staged, wired and only
 * then committed to the scene, and the references handed out stay owned by the scene, the registry
 * or a singleton. Time has two independent sources: Run plays frames for animations, and the
 * manual clock gives the wall time.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "engine/Layout.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "ports/ShipMap.h"
#include "scene/Components.h"
#include "services/TutorialController.h"

namespace ports_test {

using Scripts::Controller::PortController;
using Scripts::Port::PortMap;
using Scripts::Ship::ShipMap;
using Scripts::Ship::ShipUser;
using Size = Scripts::Data::Ship::Size;
using Position = PortMap::Position;

// Counts how often an event is raised, through a listener as the scene's wiring would add one.
struct EventCounter {
    int count = 0;
    // The response keeps a pointer to this counter, so the counter must stay where it is for as
    // long as the event may be raised. The listener lives on the host object.
    void Attach(engine::GameObject& host, Scripts::Objects::GameEvent& event) {
        auto& listener = host.AddComponent<Scripts::GameEventListener>();
        listener.SetEvent(&event);
        listener.AddResponse([this] { ++count; });
    }
};

// A small harbour built in code: the credits wallet, docks with every part a dock uses, the
// sailing-ship template, owned ships and the tutorial counter.
class PortTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Singletons such as the controllers would otherwise carry docks, ships and the tutorial
        // step over from the test before.
        Scripts::SingletonRegistry::ResetAll();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        creditsUpdate = &assets.Add<Scripts::Objects::GameEvent>("CreditsUpdate");
        credits = &assets.Add<Scripts::Objects::DoubleValue>("Credits");
        // Links the wallet to its change event, and must point at the event added just above.
        credits->updateEvent = creditsUpdate;
        scene::RegisterWidgetComponents(builder);
        scene::RegisterPortComponents(builder);
        // The strings are references that must match other names: "Credits" is the DoubleValue
        // added above, "Wake" and "TutorialArrow" are the children declared in this node, and "."
        // stands for the object itself. Rename one side and the ship copies lose that part.
        shipNode = nlohmann::json::parse(R"({
            "name": "ShipMap",
            "components": [{"type": "Image"}, {"type": "Button"},
                           {"type": "ShipMap", "money": "Credits", "tutorialArrow": "TutorialArrow",
                            "particleSystem": "Wake", "image": "."}],
            "children": [{"name": "Wake", "components": [{"type": "ParticleSystem"}]},
                         {"name": "TutorialArrow", "active": false}]
        })");
        // Called from SetUp and not from a constructor, so an override in a derived fixture takes
        // effect.
        content = &MakeContent();
        // Step 0 keeps the arrows hidden, which appear at steps 1 and 2, until a test asks for one
        // of them.
        SetStep(0);
    }

    // Where the docks go; a fixture with a map view puts it under the view.
    virtual engine::GameObject& MakeContent() {
        auto& map = scene.CreateObject("Content");
        map.rect.sizeDelta = {3000, 3000};
        return map;
    }

    void TearDown() override {
        // Only the global pointers are cleared here. The scene and the assets are members and are
        // destroyed later, together with the fixture.
        engine::Scene::SetCurrent(nullptr);
        engine::AssetRegistry::Install(nullptr);
    }

    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return engine::Scene::AdoptStaged(parent, parent.scene().Stage(name));
    }

    template <class T>
    static T& With(engine::GameObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<T>();
    }

    // Returns a finished dock that is neither bought nor offered. The name must have a number as
    // its second piece, such as "Port_3", because the dock takes its id from it.
    PortMap& MakeDock(const std::string& name, Size size, double price, Position position = Position::Center) {
        auto root = scene.Stage(name);
        root->rect.sizeDelta = {200, 150};
        PortMap& port = root->AddComponent<PortMap>();
        port.dock = &With<engine::Image>(*root, "Dock");
        port.dock->sprite = "dock_test";
        port.dock->color = {0.2f, 0.4f, 0.6f, 1};
        port.shipPoint = &Child(*root, "ShipPoint");
        // An offset other than zero makes it visible in the ship tests whether a path uses the
        // ship point's place in the dock.
        port.shipPoint->rect.anchoredPosition = {60, 40};
        port.purchaseButton = &With<engine::Button>(*root, "PurchaseButton");
        // The placeholder is where the dock puts its price; the money label below works the same
        // way with the amount paid.
        With<engine::Text>(port.purchaseButton->gameObject(), "Label").text = "$ {0}";
        port.tutorialArrow = &Child(port.purchaseButton->gameObject(), "TutorialArrow");
        port.inventoryButton = &With<engine::Button>(*root, "InventoryButton");
        port.shipButton = &With<engine::Button>(*root, "ShipButton");
        With<engine::Text>(port.shipButton->gameObject(), "Label");
        port.shipUpgradeIcon = &With<engine::Image>(port.shipButton->gameObject(), "UpgradeIcon");
        port.shipUpgradeIcon->gameObject().SetActive(false);
        engine::GameObject& progress = Child(*root, "Progress");
        port.fullTime = &With<engine::Image>(progress, "Fill");
        port.txtTime = &With<engine::Text>(progress, "Time");
        port.moneyDrop = &With<engine::Text>(*root, "MoneyDrop");
        port.moneyDrop->text = "+{0}";
        port.txtNr = &With<engine::Text>(*root, "Nr");
        port.txtSize = &With<engine::Text>(*root, "Size");
        port.credits = credits;
        // The dock's name is part of the event names, so docks with different names raise separate
        // events and a counter on one does not hear another.
        port.shipDockSwitch = &assets.Add<Scripts::Objects::GameEvent>(name + " switch");
        port.purchasedEvent = &assets.Add<Scripts::Objects::GameEvent>(name + " purchased");
        port.purchasedSoundEvent = &assets.Add<Scripts::Objects::GameEvent>(name + " sound");
        port.shipMapTemplate = engine::Template(builder, shipNode, "ShipMap");
        port.shipSize = size;
        port.price = price;
        port.mapPosition = position;
        // Committed last, because entering the scene makes the dock read its parts, price and size
        // to set up labels and hide buttons. A field assigned after this would come too late for
        // that.
        scene.Commit(std::move(root), content);
        return port;
    }

    // Docks in list order, wired to the controller as the layout and wiring do.
    PortController& MakeController(const std::vector<PortMap*>& docks) {
        // The controller is a singleton that SetUp renews for each test, so a second call within
        // one test replaces the row of the first.
        PortController& controller = *PortController::Instance();
        controller.ports = docks;
        for (PortMap* dock : docks) {
            // Without this listener a purchase would raise its event, but the controller would not
            // offer the next dock.
            auto& listener = dock->gameObject().AddComponent<Scripts::GameEventListener>();
            listener.SetEvent(dock->purchasedEvent);
            listener.AddResponse([&controller] { controller.OnPortPurchased(); });
        }
        return controller;
    }

    // With the defaults a round trip takes 10 s, which the timings in the ship tests rely on. The
    // maximum level of 60 leaves room above 20, the level from which ships sail without taps.
    Scripts::Data::Ship& MakeKind(const std::string& name, float speedInSeconds = 10, int distance = 100) {
        auto& kind = assets.Add<Scripts::Data::Ship>(name);
        kind.shipSize = Size::Small;
        kind.capacity = LargeNumber(10);
        kind.speedInSeconds = speedInSeconds;
        kind.distance = distance;
        kind.maxLevel = 60;
        kind.upgradePrice = LargeNumber(5);
        kind.spriteRight = "right";
        kind.spriteForward = "forward";
        kind.spriteLeft = "left";
        kind.spriteBackward = "backward";
        return kind;
    }

    ShipUser& MakeShip(Scripts::Data::Ship& kind, int level = 1) {
        ShipUser& ship = *Scripts::Controller::ShipUserController::Instance()->Create();
        // The kind is set before the upgrades that follow, which raise the ship one level at a
        // time until the wanted one is reached. That level must be within what Upgrade can reach,
        // or the loop would not end.
        ship.SetShip(&kind);
        while (ship.level() < level) ship.Upgrade();
        return ship;
    }

    // A dock that is bought and holds a ship of the given level.
    ShipMap& Docked(PortMap& dock, ShipUser& ship, float lastMapUpdate = 0) {
        // A dock already bought is left alone, so its purchase events are not raised a second
        // time.
        if (!dock.purchased()) dock.SetPurchased(true);
        dock.SetShip(&ship, lastMapUpdate);
        return *dock.shipMap();
    }

    void Run(float seconds, float step = 0.25f) {
        // Rounds to the nearest whole number of frames: 1.0 s at 0.25 s gives 4 frames, but 0.1 s
        // would give none. Times should therefore be multiples of the step. The wall clock is not
        // moved here; tests advance it themselves.
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) scene.Frame(step);
    }

    static void SetStep(int step) { Scripts::Controller::TutorialController::Instance()->currentStep = step; }
    static int Step() { return Scripts::Controller::TutorialController::Instance()->currentStep; }
    [[nodiscard]] LargeNumber Credits() const { return credits->value(); }

    // The assets outlive the scene: its listeners unregister from their events when it goes.
    engine::AssetRegistry assets;
    engine::Scene scene;
    engine::ManualWallClock clock;
    // Declared after the clock it installs, so it is built later and destroyed earlier, and the
    // installed clock is alive the whole time.
    engine::ScopedWallClock clockGuard{clock};
    engine::LayoutBuilder builder{scene};
    nlohmann::json shipNode;
    // Borrowed pointers; the registry owns the event and the wallet, and the scene owns the
    // content object.
    Scripts::Objects::GameEvent* creditsUpdate = nullptr;
    Scripts::Objects::DoubleValue* credits = nullptr;
    engine::GameObject* content = nullptr;
};

}  // namespace ports_test
