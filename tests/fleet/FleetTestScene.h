#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../ports/PortTestScene.h"
#include "data/Ship.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"

namespace fleet_test {

using Scripts::Controller::ShipController;
using Scripts::Controller::ShipUserController;
using Scripts::Data::Ship;
using Scripts::Ship::ShipUser;
using Size = Ship::Size;

// The harbour fixture of the dock tests (real docks and sailing ships), plus ship kinds made to
// measure and the catalogue that the fleet looks them up in.
class FleetTestScene : public ports_test::PortTestScene {
protected:
    void SetUp() override {
        // A singleton that a layout created and a scene destroyed before anyone asked for its
        // Instance is unknown to SingletonRegistry, so ResetAll would miss it: ask once first.
        (void)ShipUserController::Instance();
        (void)ShipController::Instance();
        (void)Scripts::Controller::TutorialController::Instance();
        PortTestScene::SetUp();
    }

    Ship& Kind(const std::string& name, Size size = Size::Small, double capacity = 10, float speed = 10,
               double upgradePrice = 100, int maxLevel = 60) {
        Ship& kind = MakeKind(name, speed);
        kind.shipSize = size;
        kind.capacity = LargeNumber(capacity);
        kind.upgradePrice = LargeNumber(upgradePrice);
        kind.maxLevel = maxLevel;
        kind.buyEvent = &assets.Add<Scripts::Objects::GameEvent>(name + " bought");
        kind.upgradeEvent = &assets.Add<Scripts::Objects::GameEvent>(name + " upgraded");
        kind.reloadInSeconds = 1;
        return kind;
    }

    // The catalogue as the game's controller object creates it: after the kinds exist.
    ShipController& Catalogue() {
        ShipController& c = *ShipController::Instance();
        c.ships = assets.All<Ship>();
        return c;
    }

    static ShipUserController& Fleet() { return *ShipUserController::Instance(); }
};

}  // namespace fleet_test
