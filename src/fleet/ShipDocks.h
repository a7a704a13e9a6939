#pragma once
#include "core/Latest.h"

namespace Scripts::Ship {

class ShipDock;

// Every dock by its number, for a ship that loads docked. The dock registry (PortController)
// implements it.
class ShipDocks : public Latest<ShipDocks> {
public:
    // Null when no dock bears that number.
    [[nodiscard]] virtual ShipDock* FindDock(int id) const = 0;

protected:
    ~ShipDocks() = default;
};

}  // namespace Scripts::Ship
