#pragma once
#include <cstddef>
#include <deque>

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

// Announces a ship kind found for the first time. Several found at once are announced one after
// the other: each waits until the one before is closed. It opens and closes without animation.
class ShipFound : public OverlayBase {
public:
    ShipFound() : OverlayBase(OverlayStyles::NoAnimation) {}

    engine::Image* shipImage = nullptr;
    engine::Text* shipName = nullptr;
    Objects::GameEvent* shipFound = nullptr;  // raised for every ship announced

    void Show(Data::Ship& ship);
    [[nodiscard]] std::size_t waiting() const { return waiting_.size(); }

protected:
    void Closed() override;

private:
    void Announce(Data::Ship& ship);
    std::deque<Data::Ship*> waiting_;  // kinds (assets: they live for the run) still to announce
};

}  // namespace Scripts::Screens::Overlay
