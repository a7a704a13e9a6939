#pragma once
#include "core/Latest.h"

namespace Scripts::Ship {
class ShipUser;
}

namespace Scripts::Port {

class PortMap;

// What a dock and its sailing ship ask of the ship info screen. The screen (screens/ShipInfo)
// implements it, so the docks reach it without including the screens.
class ShipInfoView : public Latest<ShipInfoView> {
public:
    // Opens the screen on an owned ship.
    virtual void Show(Ship::ShipUser& userShip) = 0;
    // Opens the screen on the ship of a dock the player picked on the map, which glides the dock
    // into the part of the map the screen leaves in sight.
    virtual void ShowAtDock(PortMap& port) = 0;
    // A loop of this ship started, moved on or ended; an open screen showing it refreshes.
    virtual void UpdateSailTime(Ship::ShipUser& updateShip) = 0;

    [[nodiscard]] static ShipInfoView* Find() { return Current(); }

protected:
    ~ShipInfoView() = default;
};

}  // namespace Scripts::Port
