#include "ports/PortController.h"

#include <algorithm>

#include "ports/PortMap.h"

namespace Scripts::Controller {

Port::PortMap* PortController::GETFree(Data::Ship::Size size) const {
    // lastFree is always a bought, empty dock: it is cleared as soon as a ship lands there.
    if (lastFree && lastFree->shipSize == size) return lastFree;
    for (Port::PortMap* port : ports)
        if (!port->HasShip() && port->shipSize == size && port->purchased()) return port;
    return nullptr;
}

int PortController::FreeCount(Data::Ship::Size size) const {
    return static_cast<int>(std::count_if(ports.begin(), ports.end(), [size](const Port::PortMap* p) {
        return p->purchased() && p->shipSize == size && !p->HasShip();
    }));
}

int PortController::PurchasedCount() const {
    return static_cast<int>(std::count_if(ports.begin(), ports.end(), [](const Port::PortMap* p) { return p->purchased(); }));
}

std::vector<Port::PortMap*> PortController::GetPurchased() const {
    std::vector<Port::PortMap*> out;
    std::copy_if(ports.begin(), ports.end(), std::back_inserter(out), [](const Port::PortMap* p) { return p->purchased(); });
    return out;
}

void PortController::OnPortPurchased() {
    auto last = std::find_if(ports.rbegin(), ports.rend(), [](const Port::PortMap* p) { return p->purchased(); });
    if (last == ports.rend()) return;
    auto next = last.base();  // the element after the last bought one
    if (next != ports.end()) (*next)->ActivateForBuy();
}

std::vector<std::int64_t> PortController::Save() const {
    std::vector<std::int64_t> ids;
    for (const Port::PortMap* port : ports)
        if (port->purchased()) ids.push_back(port->Id());
    return ids;
}

void PortController::Load(const std::vector<std::int64_t>& purchased) {
    for (Port::PortMap* port : ports) {
        if (std::find(purchased.begin(), purchased.end(), port->Id()) == purchased.end()) {
            // Also over a game in memory that had bought more (an import of an older save, the
            // backup after a damaged file): the game becomes the save, without the extra docks,
            // and no dock but the one after the last bought stays on sale.
            if (port != ports.front()) port->SetNotPurchased();
            continue;
        }
        // A reload after a pause finds the ships still docked; the fleet docks them again.
        if (port->HasShip()) port->RemoveShip();
        port->SetPurchased(true);
    }
    // The first dock is bought in every game, even when the save says nothing.
    if (!ports.empty()) ports.front()->SetPurchased(true);
}

Port::PortMap* PortController::Get(int id) const {
    for (Port::PortMap* port : ports)
        if (port->Id() == id) return port;
    return nullptr;
}

Ship::ShipDock* PortController::FindDock(int id) const { return Get(id); }

}  // namespace Scripts::Controller
