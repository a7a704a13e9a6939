#pragma once
#include "screens/OverlayBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Scripts::Data {
class Ship;
}

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Screens::Overlay {

// Announces a ship kind found for the first time. Several found at once refill the same panel in
// turn, so the last one stays; it opens and closes without animation.
class ShipFound : public OverlayBase {
public:
    ShipFound() : OverlayBase(OverlayStyles::NoAnimation) {}

    engine::Image* shipImage = nullptr;
    engine::Text* shipName = nullptr;
    Objects::GameEvent* shipFound = nullptr;  // raised for every ship announced

    void Show(Data::Ship& ship);
};

}  // namespace Scripts::Screens::Overlay
