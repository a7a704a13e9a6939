#pragma once
#include "engine/Component.h"
#include "fleet/ShipRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Scripts::Ship {
class ShipUser;
}

namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Screens::Overlay {

// One undocked ship in the dock screen's inventory list; tapping it opens the ship's info.
class ShipInventory : public engine::Component {
public:
    Ship::ShipRef shipUser;
    engine::Text* shipName = nullptr;
    engine::Image* shipImage = nullptr;
    // Patterns with the level, and the revenue per second, as {0}.
    Ui::OriginalText* shipLevel = nullptr;
    Ui::OriginalText* shipRevenue = nullptr;

    void Awake() override;

    void SetShipUser(Ship::ShipUser* ship);
    void onShipUpgrade();
    void ShowInfo();
};

}  // namespace Scripts::Screens::Overlay
