/*
 * Announces found ships one at a time: Show displays the first and queues those that arrive while
 * it is open, and closing one brings up the next.
 */
#include "screens/ShipFound.h"

#include "core/GameEvent.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Scripts::Screens::Overlay {

void ShipFound::Show(Data::Ship& ship) {
    if (gameObject().activeSelf()) {
        ship.SetFound(true);  // found now; the screen names it once the one shown is closed
        waiting_.push_back(&ship);
        return;
    }
    Announce(ship);
}

// Close has already hidden the screen here, so Announce can open it again at once.
void ShipFound::Closed() {
    if (waiting_.empty()) return;
    Data::Ship* next = waiting_.front();
    waiting_.pop_front();
    Announce(*next);
}

void ShipFound::Announce(Data::Ship& ship) {
    if (shipImage) shipImage->sprite = ship.spriteShop;
    if (shipName) shipName->SetText(ship.shipName);
    ship.SetFound(true);
    Open();
    if (shipFound) shipFound->Rais();
}

}  // namespace Scripts::Screens::Overlay
