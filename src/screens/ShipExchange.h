#pragma once
#include <cstdint>

#include "screens/OverlayBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scripts::Data {
class Ship;
}

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Ui {
class Progress;
}

namespace Scripts::Screens::Overlay {

// Ten cards of a ship buy one card of the next ship of its chain. The amount starts at the
// largest the cards allow and steps between 1 and that; the screen stays open for more.
class ShipExchange : public OverlayBase {
public:
    ShipExchange() : OverlayBase(OverlayStyles::Standard) {}

    engine::Button* btnExchange = nullptr;
    engine::Button* btnDecrease = nullptr;
    engine::Button* btnIncrease = nullptr;
    engine::Text* txtCurrent = nullptr;  // the cards held of the ship
    engine::Text* txtChange = nullptr;   // the cards the exchange takes
    engine::Text* txtGet = nullptr;      // the cards it gives
    Ui::Progress* nextProgress = nullptr;  // the next ship's cards against its price
    Objects::GameEvent* exchangeEvent = nullptr;
    engine::Image* shipImage = nullptr;
    engine::Image* shipNextImage = nullptr;

    Data::Ship* ship = nullptr;
    Data::Ship* nextShip = nullptr;
    std::int32_t changeSize = 0;  // next-ship cards to get, ten cards each
    std::int32_t maxChange = 0;

    void Awake() override;
    // For a ship with a next ship; the shop offers the exchange only then, so a ship at the end
    // of its chain opens nothing.
    void Show(Data::Ship& exchangeShip);

    // The cards one exchange takes.
    static constexpr std::int32_t MIN_SIZE = 10;

private:

    void SetChange(std::int32_t inc);
    void Exchange();
    void SetMax();
    void SetGui();
};

}  // namespace Scripts::Screens::Overlay
