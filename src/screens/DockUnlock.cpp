/*
 * Fills the panel for a newly bought dock and passes the dock's chest on to the lootbox screen.
 * Show stores the port and the payout, sets the picture, header and hint, then opens the panel.
 * Close takes the payout out of chest_ and hands it over before the base close runs, so chest_
 * holds boxes only between a Show and the next Close.
 */
#include "screens/DockUnlock.h"

#include <utility>

#include "core/TutorialStep.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/ShipController.h"
#include "ports/PortMap.h"
#include "screens/LootboxOpen.h"
#include "screens/OverlayScreen.h"

namespace Scripts::Screens::Overlay {

const char* DockUnlock::HeaderText(Data::Ship::Size shipSize) {
    switch (shipSize) {
        case Data::Ship::Size::Small:
            return "Small Dock Unlocked!";
        case Data::Ship::Size::Medium:
            return "Medium Dock Unlocked!";
        case Data::Ship::Size::Large:
            return "Large Dock Unlocked!";
        case Data::Ship::Size::XLarge:
            return "Huge Dock Unlocked!";
    }
    return "";
}

const char* DockUnlock::NextStepText(std::int32_t tutorialStep, bool starterSize) {
    using Step = Controller::TutorialStep;
    // Has to stay ahead of the range test below, which takes in step 3 as well: a dock of another
    // size falls through to the cards line.
    if (tutorialStep == Step::STEP_3 && starterSize) return "Buy the Shipyard on the map: it brings a ship for this dock.";
    // Steps 4 and 5 sell the lent cards' ship; from step 7 on the Fort is bought.
    if (tutorialStep >= Step::STEP_1 && tutorialStep < Step::STEP_7 && tutorialStep != Step::STEP_4 &&
        tutorialStep != Step::STEP_5)
        return "Ships cost cards, won in the Fort's fights. The fourth dock opens the Fort.";
    return "Tap \"Add Ship\" on the dock to put a ship in it.";
}

void DockUnlock::Show(Port::PortMap& portMapBought, Data::LootboxPayout chest) {
    portMap_ = &portMapBought;
    if (image && portMapBought.dock) {
        image->sprite = portMapBought.dock->sprite;
        image->SetNativeSize();
    }
    // The parameter is moved from here, so the wrapper test below has to read chest_.
    chest_ = std::move(chest);
    if (lootboxWrapper) lootboxWrapper->SetActive(!chest_.boxes.empty());
    if (header) header->SetText(HeaderText(portMapBought.shipSize));
    if (nextStep) {
        auto* catalogue = Controller::ShipController::Instance();
        // With no catalogue or no such ship, starterSize is false and step 3 gets the general
        // cards line.
        const Data::Ship* starter = catalogue ? catalogue->Find(Controller::TutorialStep::kStarterShipId) : nullptr;
        const bool starterSize = starter && starter->shipSize == portMapBought.shipSize;
        nextStep->SetText(NextStepText(Controller::TutorialStep::Step(), starterSize));
    }
    Open();
}

void DockUnlock::Close() {
    // The exchange leaves chest_ empty, so a repeated Close finds no boxes and opens nothing.
    Data::LootboxPayout chest = std::exchange(chest_, {});
    if (!chest.boxes.empty()) {
        auto* overlays = OverlayScreen::Instance();
        if (overlays && overlays->lootboxOpen) overlays->lootboxOpen->Show(std::move(chest));
    }
    OverlayBase::Close();
}

}  // namespace Scripts::Screens::Overlay
