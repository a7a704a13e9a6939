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
    shipUser_ = &ship;
    if (txt && txt->text() && ship.getShip())
        txt->text()->SetText(TextFormat::Fill(txt->originalText(), ship.getShip()->price));
    Open();
}

void ShipSell::Sell() {
    if (!shipUser_ || !shipUser_->getShip()) return;
    Data::Ship& kind = *shipUser_->getShip();
    kind.SetShipCardsCount(kind.shipCardsCount() + kind.price);
    shipUser_->Sell();
    // Gone from the fleet: a second tap during the closing animation must not sell it again.
    shipUser_ = nullptr;
    if (sellEvent) sellEvent->Rais();
    // The cards and the fleet changed hands: on disk at once, like a purchase.
    Controller::Autosave::AfterPurchase();
    Hide();
}

}  // namespace Scripts::Screens::Overlay
