#pragma once
#include "engine/Component.h"
#include "screens/Menu.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Ui {

// One button of the bottom menu.
class MenuItem : public engine::Component {
public:
    Menu::Item item = Menu::Item::Map;
    engine::GameObject* active = nullptr;
    engine::GameObject* lockOverlay = nullptr;
    Objects::GameEvent* fadeEvent = nullptr;
    engine::Button* btn = nullptr;
    Menu* menu = nullptr;

    void Awake() override;

    void Click();
    // Shows the current-item marker exactly when `current` is this item.
    void Activate(Menu::Item current);
    // Locks (lock overlay shown, clicks ignored) or unlocks the item.
    void Check(bool enabled);

private:
    void OpenMap();
    void OpenFight();
    void OpenShop();
    void OpenDock();
    void OpenBooster();
    void RaiseFade();
};

}  // namespace Scripts::Ui
