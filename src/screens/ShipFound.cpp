/*
 * Fills the panel from a ship kind, marks the kind found and opens, raising the event last, so its
 * listeners run after both.
 */
#include "screens/ShipFound.h"

#include "core/GameEvent.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Scripts::Screens::Overlay {

void ShipFound::Show(Data::Ship& ship) {
    if (shipImage) shipImage->sprite = ship.spriteShop;
    if (shipName) shipName->SetText(ship.shipName);
    ship.SetFound(true);
    Open();
    if (shipFound) shipFound->Rais();
}

}  // namespace Scripts::Screens::Overlay
