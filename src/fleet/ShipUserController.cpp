/*
 * Owns the fleet and hands out plain pointers into it. Ships that leave, through Remove or because
 * a loaded save lacks them, pass through Retire, which undocks them and parks them in a second
 * list until Update frees them. A pointer from All, BySize or Find may therefore dangle after a
 * later Update; code that keeps a ship longer should hold its serial and ask Find again.
 */
#include "fleet/ShipUserController.h"

#include <algorithm>

#include "data/Ship.h"
#include "fleet/ShipDock.h"

namespace Scripts::Controller {

Ship::ShipUser* ShipUserController::Create() {
    auto ship = std::make_unique<Ship::ShipUser>(Ship::ShipUser::Key{});
    // Taken before the move, which empties the unique_ptr. The ship itself stays at the same
    // address when the vector grows.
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
    // Moved out before the erase, which would otherwise destroy the ship at once instead of
    // letting Retire keep it for a while.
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
    // Ships without a kind have no size yet and are left out.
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

Ship::ShipUser* ShipUserController::Find(std::uint64_t serial) const {
    for (const auto& ship : shipsUser)
        if (ship->serial() == serial) return ship.get();
    return nullptr;
}

std::unique_ptr<Ship::ShipUser> ShipUserController::TakeSame(std::vector<std::unique_ptr<Ship::ShipUser>>& previous,
                                                             const Ship::ShipUser::SaveMap& data) {
    const auto kind = data.find("ship");
    const auto bought = data.find("buyTime");
    // An incomplete entry is not refused here: the caller makes a new ship for it, and that ship's
    // Load throws.
    if (kind == data.end() || bought == data.end()) return nullptr;
    auto it = std::find_if(previous.begin(), previous.end(), [&](const auto& held) {
        return held && held->getShip() && held->getShip()->Id() == kind->second && held->buyTime() == bought->second;
    });
    if (it == previous.end()) return nullptr;
    // Taking the match out of the list means each held ship is used once, so two ships of one kind
    // bought in the same second still pair with two separate entries.
    std::unique_ptr<Ship::ShipUser> same = std::move(*it);
    previous.erase(it);
    return same;
}

void ShipUserController::Load(const SaveArray& ships) {
    std::vector<std::unique_ptr<Ship::ShipUser>> previous = std::move(shipsUser);
    shipsUser.clear();
    // Every held ship leaves its dock first, so each saved ship finds its own dock free.
    for (auto& ship : previous)
        if (ship->port) ship->port->RemoveShip();
    try {
        for (const auto& data : ships) {
            std::unique_ptr<Ship::ShipUser> ship = TakeSame(previous, data);
            // Renew forgets the dock, which is safe for the dock only because the loop above has
            // already undocked every held ship.
            if (ship) ship->Renew(Ship::ShipUser::Key{});
            else ship = std::make_unique<Ship::ShipUser>(Ship::ShipUser::Key{});
            Ship::ShipUser* loading = ship.get();
            Add(std::move(ship));
            loading->Load(data);
        }
    } catch (...) {
        // Ships not matched so far are retired on failure too; otherwise they would be freed as
        // the exception leaves, while other code may still point to them.
        for (auto& ship : previous) Retire(std::move(ship));
        throw;
    }
    for (auto& ship : previous) Retire(std::move(ship));
}

void ShipUserController::Update() {
    retired_.clear();
}

}  // namespace Scripts::Controller
