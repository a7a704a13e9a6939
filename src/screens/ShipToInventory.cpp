#include "screens/ShipToInventory.h"

#include "core/Autosave.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "fleet/ShipDock.h"
#include "fleet/ShipUser.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipInfo.h"

namespace Scripts::Screens::Overlay {

void ShipToInventory::Awake() {
    OverlayBase::Awake();
    if (yesBtn) yesBtn->AddListener([this] { Yes(); });
}

void ShipToInventory::Show(Ship::ShipUser& ship) {
    shipUser_ = Ship::ShipRef(&ship);
    Open();
}

void ShipToInventory::Yes() {
    // The ship keeps its level; only its dock goes (and the unfinished loop is not paid).
    Ship::ShipUser* ship = shipUser_.get();
    if (ship && ship->port) {
        ship->port->RemoveShip();
        Controller::Autosave::AfterPurchase();
    }
    shipUser_.reset();
    Hide();
    // The info screen showed a docked ship; that ship is in the inventory now.
    auto* overlays = OverlayScreen::Instance();
    if (overlays && overlays->shipInfo) overlays->shipInfo->Close();
}

}  // namespace Scripts::Screens::Overlay
