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
    if (currentStep <= STEP_11 && step == currentStep) Move(Passed(step + 1));
}

void TutorialController::decrease(std::int32_t step) {
    if (currentStep <= STEP_11 && step == currentStep) Move(step - 1);
}

void TutorialController::Move(std::int32_t to) {
    currentStep = to;
    Check();
    if (tutorialIncrease) tutorialIncrease->Rais();
}

std::optional<bool> TutorialController::Bought(Data::Building::Type type) const {
    for (const Data::Building* building : buildings)
        if (building && building->type == type) return building->bought;
    return std::nullopt;
}

// Each step points at one way to its goal, and the game offers others: the shop opened through an
// empty dock, a ship bought before the Shipyard was, the Fort bought before its step. A step whose
// goal is met already would point at nothing the player can do, so it is passed.
std::int32_t TutorialController::Passed(std::int32_t step) const {
    auto* fleet = ShipUserController::Instance();
    const bool secondShip = fleet && fleet->All().size() >= 2;
    if (step == STEP_3 && Bought(Data::Building::Type::Dock) == true) step = STEP_4;
    if (step == STEP_5 && secondShip) step = STEP_6;
    if (step == STEP_6 && Bought(Data::Building::Type::Fight) == true) step = STEP_7;
    return step;
}

// Saves from before each step waited for its own building (any building's purchase moved the
// counter on from step 3 or 6), and saves from before there were buildings, may stand at a step
// that needs a building never bought, with no arrow showing the way on: steps 4 and 5 lead into
// the Shipyard, steps 7 to 11 through the Fort. Such a step goes back to the one that buys it.
std::int32_t TutorialController::Restored(std::int32_t step) const {
    if (step >= STEP_4 && step <= STEP_5 && Bought(Data::Building::Type::Dock) == false) return Passed(STEP_3);
    if (step >= STEP_7 && step <= STEP_11 && Bought(Data::Building::Type::Fight) == false) return Passed(STEP_6);
    return Passed(step);
}

// Steps 4 and 5 lead through the ship shop, which must be able to sell the starter ship at step 5.
// The cards are filled only while the player has neither them nor a second ship: once they were
// spent on one, every load would hand out another ship for free. Cards above the price stay.
void TutorialController::Check() {
    if (currentStep != STEP_4 && currentStep != STEP_5) return;
    auto* catalogue = ShipController::Instance();
    if (!catalogue) return;
    if (auto* fleet = ShipUserController::Instance(); fleet && fleet->All().size() >= 2) return;
    Data::Ship* starter = catalogue->Find(kStarterShipId);
    if (starter->shipCardsCount() < starter->price) starter->SetShipCardsCount(starter->price);
}

void TutorialController::StartTutorial() {
    if (currentStep != 0) {
        // A save keeps the step; what the player did meanwhile may have reached its goal.
        if (const std::int32_t restored = Restored(currentStep); restored != currentStep)
            Move(restored);
        else
            Check();
        return;
    }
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
