/*
 * Shows one owned ship as an inventory entry and opens its info screen when the entry's button is
 * clicked. SetShipUser stores the ship as a ShipRef and fills the labels; onShipUpgrade runs it
 * again to refresh them. Later uses ask the ref anew and do nothing once it gives null.
 */
#include "screens/ShipInventory.h"

#include "core/TextFormat.h"
#include "core/Utils.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "fleet/ShipUser.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipInfo.h"

namespace Scripts::Screens::Overlay {
namespace {

// Fills the pattern from originalText(), not the text on show, so {0} is still there at the next
// refresh.
void Fill(Ui::OriginalText* label, const TextFormat::Arg& value) {
    if (label && label->text()) label->text()->SetText(TextFormat::FillArgs(label->originalText(), {value}));
}

}  // namespace

void ShipInventory::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->AddListener([this] { ShowInfo(); });
}

// The ref is replaced before the checks, so null unbinds the entry while its labels keep their
// last contents.
void ShipInventory::SetShipUser(Ship::ShipUser* ship) {
    shipUser = Ship::ShipRef(ship);
    if (!ship || !ship->getShip()) return;
    const Data::Ship& kind = *ship->getShip();
    Fill(shipLevel, static_cast<std::int64_t>(ship->level()));
    Fill(shipRevenue, Utils::FormatNumber(ship->RevenuePerSecond()));
    if (shipName) shipName->SetText(kind.shipName);
    if (shipImage) shipImage->sprite = kind.spriteShop;
}

void ShipInventory::onShipUpgrade() {
    if (Ship::ShipUser* ship = shipUser.get()) SetShipUser(ship);
}

void ShipInventory::ShowInfo() {
    auto* overlays = OverlayScreen::Instance();
    Ship::ShipUser* ship = shipUser.get();
    if (ship && overlays && overlays->shipInfo) overlays->shipInfo->Show(*ship);
}

}  // namespace Scripts::Screens::Overlay
