#include "screens/ShipSell.h"

#include "core/Autosave.h"
#include "core/GameEvent.h"
#include "core/TextFormat.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "fleet/ShipUser.h"

namespace Scripts::Screens::Overlay {

void ShipSell::Awake() {
    OverlayBase::Awake();
    if (btnSell) btnSell->AddListener([this] { Sell(); });
}

void ShipSell::Show(Ship::ShipUser& ship) {
    shipUser_ = Ship::ShipRef(&ship);
    if (txt && txt->text() && ship.getShip())
        txt->text()->SetText(TextFormat::Fill(txt->originalText(), ship.getShip()->price));
    Open();
}

void ShipSell::Sell() {
    // A ship no longer in the fleet (sold already, or gone with a load) gives back nothing.
    Ship::ShipUser* ship = shipUser_.get();
    if (!ship || !ship->getShip()) return;
    Data::Ship& kind = *ship->getShip();
    kind.SetShipCardsCount(kind.shipCardsCount() + kind.price);
    ship->Sell();
    shipUser_.reset();
    if (sellEvent) sellEvent->Rais();
    // The cards and the fleet changed hands: on disk at once, like a purchase.
    Controller::Autosave::AfterPurchase();
    Hide();
}

}  // namespace Scripts::Screens::Overlay
