#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Data {
class Ship;
}

namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Screens::Overlay {

// One ship kind in the dock screen's shop: its level-1 figures, its cards held against its card
// price, and the button that spends the cards on a new ship.
class ShipShop : public engine::Component {
public:
    Data::Ship* ship = nullptr;
    engine::Text* shipName = nullptr;
    engine::Image* shipImage = nullptr;
    engine::Text* capacity = nullptr;
    engine::Text* duration = nullptr;
    engine::Text* health = nullptr;
    engine::Text* attack = nullptr;
    engine::Text* damage = nullptr;
    engine::Text* reloadTime = nullptr;
    engine::Text* price = nullptr;
    // Authored text: the how-to-unlock pattern with the fight number as {0}.
    Ui::OriginalText* unlock = nullptr;
    engine::Slider* priceProgress = nullptr;
    engine::GameObject* tutorialArrow = nullptr;
    Objects::GameEvent* shipInstantToPortEvent = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* exchangeButton = nullptr;

    void Awake() override;
    void OnEnable() override { CheckTutorial(); }
    void OnDisable() override { CheckTutorial(); }

    void SetShip(Data::Ship* shipData);
    void Check();
    void CheckTutorial();
    void Buy();
    void Exchange();
    // What a tap on the greyed Buy says at that tutorial step ({0}: the price in cards).
    [[nodiscard]] static const char* BuyHint(std::int32_t tutorialStep, bool starter);

private:
    void FillStats();
    void CheckExchange();
};

}  // namespace Scripts::Screens::Overlay
