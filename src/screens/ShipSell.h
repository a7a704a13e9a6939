#pragma once
#include "fleet/ShipRef.h"
#include "screens/OverlayBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Ship {
class ShipUser;
}

namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Screens::Overlay {

// Asks before an inventory ship is sold; a sale gives back the kind's card price, whatever the
// ship's level (upgrades are not refunded).
class ShipSell : public OverlayBase {
public:
    engine::Button* btnSell = nullptr;
    // Pattern with the number of cards given back as {0}.
    Ui::OriginalText* txt = nullptr;
    Objects::GameEvent* sellEvent = nullptr;

    ShipSell() : OverlayBase(OverlayStyles::Standard) {}

    void Awake() override;

    void Show(Ship::ShipUser& ship);
    void Sell();
    void Hide() { Close(); }
    // A ship the load no longer has cannot be asked about.
    void OnGameLoaded() override {
        if (!shipUser_.get()) Close();
    }

    // The ship to sell while it is in the fleet; null once it left.
    [[nodiscard]] Ship::ShipUser* shipUser() const { return shipUser_.get(); }

private:
    Ship::ShipRef shipUser_;
};

}  // namespace Scripts::Screens::Overlay
