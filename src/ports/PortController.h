#pragma once
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "data/Ship.h"
#include "fleet/ShipDocks.h"

namespace Scripts::Port {
class DockScreenView;
class PortMap;
}  // namespace Scripts::Port

namespace Scripts::Controller {

// The registry of every dock on the start map, in purchase order: finds a free dock for a ship,
// lists the bought ones, offers the next one for sale and remembers which are bought.
class PortController : public Singleton<PortController>, public Ship::ShipDocks {
public:
    static constexpr const char* kClassName = "Scripts.Controller.PortController";

    // Authored in ascending Id order; the first dock is bought in every game.
    std::vector<Port::PortMap*> ports;
    // The dock whose inventory button was tapped last, so the ship picked next lands there.
    Port::PortMap* lastFree = nullptr;
    // What an empty dock's "Add Ship" opens (the dock screen, authored).
    Port::DockScreenView* dockScreen = nullptr;

    [[nodiscard]] Port::PortMap* GETFree(Data::Ship::Size size) const;
    // How many bought docks of that size stand empty.
    [[nodiscard]] int FreeCount(Data::Ship::Size size) const;
    [[nodiscard]] int PurchasedCount() const;
    [[nodiscard]] std::vector<Port::PortMap*> GetPurchased() const;
    // Answers a dock's purchased event: the dock after the last bought one goes on sale.
    void OnPortPurchased();

    // The Ids of the bought docks, in list order.
    [[nodiscard]] std::vector<std::int64_t> Save() const;
    void Load(const std::vector<std::int64_t>& purchased);
    // The first dock bearing that Id; null when no dock does (the saved ship then stays in the
    // inventory).
    [[nodiscard]] Port::PortMap* Get(int id) const;
    [[nodiscard]] Ship::ShipDock* FindDock(int id) const override;
};

}  // namespace Scripts::Controller
