/*
 * Turns a stored serial back into the fleet's ship at each call, with serial 0 meaning no ship.
 */
#include "fleet/ShipRef.h"

#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"

namespace Scripts::Ship {

ShipRef::ShipRef(const ShipUser* ship) noexcept : serial_(ship ? ship->serial() : 0) {}

ShipUser* ShipRef::get() const {
    if (serial_ == 0) return nullptr;
    auto* fleet = Controller::ShipUserController::Instance();
    return fleet ? fleet->Find(serial_) : nullptr;
}

bool ShipRef::Is(const ShipUser* ship) const noexcept {
    // Compares serials only, without asking whether the ship is still in the fleet.
    return ship && serial_ != 0 && ship->serial() == serial_;
}

}  // namespace Scripts::Ship
