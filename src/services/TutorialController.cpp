/*
 * Moves a step counter by one at a time and hands out a ship at step 0. Each move stores the step,
 * runs Check and raises the event, in that order, so listeners find the new step set and its
 * preparation done.
 */
#include "services/TutorialController.h"

#include "core/GameEvent.h"
#include "data/Ship.h"
#include "engine/Log.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"

namespace Scripts::Controller {

void TutorialController::increase(std::int32_t step) {
    // The caller must name the current step, so a repeated call is ignored: at step 3 the first
    // increase(3) moves to 4 and a second one does nothing.
    if (currentStep <= STEP_11 && step == currentStep) Move(step + 1);
}

void TutorialController::decrease(std::int32_t step) {
    if (currentStep <= STEP_11 && step == currentStep) Move(step - 1);
}

void TutorialController::Move(std::int32_t to) {
    currentStep = to;
    Check();
    if (tutorialIncrease) tutorialIncrease->Rais();
}

// Step 4 leads into the ship shop, which must be able to sell the starter ship at step 5.
void TutorialController::Check() {
    if (currentStep != STEP_4) return;
    auto* catalogue = ShipController::Instance();
    if (!catalogue) return;
    Data::Ship* starter = catalogue->Find(kStarterShipId);
    starter->SetShipCardsCount(starter->price);
}

void TutorialController::StartTutorial() {
    // Repeats the preparation for a game loaded at step 4, which reaches that step without going
    // through Move.
    Check();
    if (currentStep != 0) return;
    HandOutStarterShip();
    increase(0);
}

void TutorialController::HandOutStarterShip() {
    auto* catalogue = ShipController::Instance();
    auto* fleet = ShipUserController::Instance();
    if (!catalogue || !fleet)
        throw std::runtime_error("tutorial: no ship catalogue or fleet to hand out the starter ship");
    Data::Ship* starter = catalogue->Find(kStarterShipId);
    starter->SetFound(true);
    Ship::ShipUser* ship = fleet->Create();
    ship->SetShip(starter);
    ship->SetBuyed();
    auto* ports = PortController::Instance();
    Port::PortMap* dock = ports ? ports->GETFree(starter->shipSize) : nullptr;
    // The ship is already created and bought here, so a missing dock only leaves it undocked and
    // StartTutorial still moves on to step 1.
    if (!dock) {
        engine::Log::Warning("tutorial: no free dock for the starter ship; it waits in the inventory");
        return;
    }
    dock->SetShip(ship, 0);
}

}  // namespace Scripts::Controller
