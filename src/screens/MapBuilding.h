#pragma once
#include "data/Building.h"
#include "engine/Component.h"
#include "screens/BuildingUnlockedScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Scripts::Objects {
class DoubleValue;
class GameEvent;
}  // namespace Scripts::Objects

namespace Scripts::Ui {
class MenuItem;
class OriginalText;
}  // namespace Scripts::Ui

namespace Scripts::Screens {

// One building on the start map: locked, then buyable (by the tutorial or by dock purchases),
// then bought once with credits, after which it opens its function through its menu item and
// keeps that item unlocked.
class MapBuilding : public engine::Component {
public:
    Data::Building* building = nullptr;
    engine::Image* image = nullptr;      // before it is bought
    engine::Image* imageFull = nullptr;  // after
    engine::Button* btnBuy = nullptr;
    Ui::OriginalText* btnBuyText = nullptr;  // one placeholder: the price
    engine::Button* btnOpen = nullptr;
    Objects::DoubleValue* credits = nullptr;
    engine::GameObject* tutorialArrowBuy = nullptr;
    engine::GameObject* tutorialArrowOpen = nullptr;
    // The item it unlocks and opens through; none for the buildings that open nothing.
    Ui::MenuItem* menuItem = nullptr;
    engine::GameObject* buildingNameWrapper = nullptr;
    engine::GameObject* lockIcon = nullptr;
    Objects::GameEvent* soundEvent = nullptr;

    void Awake() override;
    void Start() override;

    void OnCreditsUpdate();
    void CheckTutorial();
    void CheckGui();
    void OnDockPurchased();
    void Buy();
    void Open();

private:
    // Shows or hides a tutorial arrow; one that appears brings the building into view.
    void Point(engine::GameObject* arrow, bool shown);
    void FillBuyText();
    void AfterUnlockedScreen();
    // What closing the building-bought screen leads to, as AfterUnlockedScreen does it.
    [[nodiscard]] Overlay::BuildingUnlockedScreen::Next NextAfterUnlocked() const;
    [[nodiscard]] bool Is(Data::Building::Type type) const;
};

}  // namespace Scripts::Screens
