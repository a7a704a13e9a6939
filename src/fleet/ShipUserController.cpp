/*
 * Owns the player's ships in two lists: the fleet itself, and the ships that have left it but may
 * still be pointed at. Remove and Load both pass leaving ships through Retire, which undocks them
 * and parks them until Update frees them. Raw pointers handed out by Create, All and BySize are
 * therefore good until the first Update after the ship leaves.
 */
#include "fleet/ShipUserController.h"

#include <algorithm>

#include "fleet/ShipDock.h"

namespace Scripts::Controller {

Ship::ShipUser* ShipUserController::Create() {
    auto ship = std::make_unique<Ship::ShipUser>(Ship::ShipUser::Key{});
    Ship::ShipUser* raw = ship.get();
    Add(std::move(ship));
    return raw;
}

void ShipUserController::Add(std::unique_ptr<Ship::ShipUser> shipUser) {
    if (shipUser) shipsUser.push_back(std::move(shipUser));
}

void ShipUserController::Remove(const Ship::ShipUser* shipUser) {
    auto it = std::find_if(shipsUser.begin(), shipsUser.end(),
                           [shipUser](const auto& owned) { return owned.get() == shipUser; });
    if (it == shipsUser.end()) return;
    // Taken out of the list before Retire, so the fleet no longer contains the ship when its dock
    // is told to let go.
    std::unique_ptr<Ship::ShipUser> leaving = std::move(*it);
    shipsUser.erase(it);
    Retire(std::move(leaving));
}

// A dock must never keep a ship the fleet has let go of.
void ShipUserController::Retire(std::unique_ptr<Ship::ShipUser> shipUser) {
    if (shipUser->port) shipUser->port->RemoveShip();
    retired_.push_back(std::move(shipUser));
}

std::vector<Ship::ShipUser*> ShipUserController::BySize(Data::Ship::Size showSize) const {
    std::vector<Ship::ShipUser*> out;
    for (const auto& ship : shipsUser)
        if (ship->getShip() && ship->getShip()->shipSize == showSize) out.push_back(ship.get());
    return out;
}

std::vector<Ship::ShipUser*> ShipUserController::All() const {
    std::vector<Ship::ShipUser*> out;
    out.reserve(shipsUser.size());
    for (const auto& ship : shipsUser) out.push_back(ship.get());
    return out;
}

ShipUserController::SaveArray ShipUserController::Save() const {
    SaveArray out;
    out.reserve(shipsUser.size());
    for (const auto& ship : shipsUser) out.push_back(ship->Save());
    return out;
}

void ShipUserController::Load(const SaveArray& ships) {
    std::vector<std::unique_ptr<Ship::ShipUser>> previous = std::move(shipsUser);
    shipsUser.clear();
    // The old ships must leave their docks before the new ones load, since ShipUser::Dock turns
    // away a ship whose dock is occupied.
    for (auto& ship : previous) Retire(std::move(ship));
    for (const auto& data : ships) Create()->Load(data);
}

void ShipUserController::Update() {
    retired_.clear();
}

}  // namespace Scripts::Controller
