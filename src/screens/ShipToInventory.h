#pragma once
#include "fleet/ShipRef.h"
#include "screens/OverlayBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Scripts::Ship {
class ShipUser;
}

namespace Scripts::Screens::Overlay {

// Asks before a docked ship leaves its dock for the inventory.
class ShipToInventory : public OverlayBase {
public:
    // The close button (authored as closeBtn) and the panel are the base's.
    engine::Button* yesBtn = nullptr;

    ShipToInventory() : OverlayBase(OverlayStyles::Standard) {}

    void Awake() override;

    void Show(Ship::ShipUser& ship);
    void Yes();
    void Hide() { Close(); }
    // A ship the load no longer has cannot be asked about.
    void OnGameLoaded() override {
        if (!shipUser_.get()) Close();
    }

    // The docked ship to take out while it is in the fleet; null once it left.
    [[nodiscard]] Ship::ShipUser* shipUser() const { return shipUser_.get(); }

private:
    Ship::ShipRef shipUser_;
};

}  // namespace Scripts::Screens::Overlay
