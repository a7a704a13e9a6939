#pragma once
#include <optional>
#include <string>

#include "core/LargeNumber.h"
#include "data/Ship.h"
#include "engine/Component.h"
#include "engine/Layout.h"
#include "fleet/ShipDock.h"

namespace engine {
class Button;
class Image;
class Text;
class GameObject;
struct RectTransform;
}  // namespace engine

namespace Scripts::Objects {
class GameEvent;
class DoubleValue;
}  // namespace Scripts::Objects

namespace Scripts::Data {
class Lootbox;
}

namespace Scripts::Ship {
class ShipMap;
class ShipUser;
}  // namespace Scripts::Ship

namespace Scripts::Port {

// One dock on the start map: bought once, then holds at most one owned ship, whose sailing
// object it creates and whose cargo it shows as a floating label on every return.
class PortMap : public engine::Component, public Ship::ShipDock {
public:
    enum class Position { Left = 0, Center = 1, Right = 2 };

    Objects::GameEvent* shipDockSwitch = nullptr;
    Objects::GameEvent* purchasedEvent = nullptr;
    Objects::GameEvent* purchasedSoundEvent = nullptr;
    engine::Button* shipButton = nullptr;
    engine::Button* inventoryButton = nullptr;
    engine::Button* purchaseButton = nullptr;
    engine::Text* txtNr = nullptr;
    engine::Text* txtSize = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Image* shipUpgradeIcon = nullptr;
    engine::Image* dock = nullptr;
    Objects::DoubleValue* credits = nullptr;
    engine::GameObject* shipPoint = nullptr;
    engine::GameObject* tutorialArrow = nullptr;
    Data::Lootbox* lootBox = nullptr;
    // The floating credits label; its authored text is the "{0}" pattern, kept on creation.
    engine::Text* moneyDrop = nullptr;
    engine::RectTransform* moneyDropRect = nullptr;
    // Loop progress fill; its parent is the progress indicator shown while a ship is docked.
    engine::Image* fullTime = nullptr;
    engine::Text* shipButtonText = nullptr;
    std::optional<engine::Template> shipMapTemplate;
    Data::Ship::Size shipSize = Data::Ship::Size::Small;
    double price = 0;
    Position mapPosition = Position::Center;

    void Awake() override;

    [[nodiscard]] Ship::ShipMap* shipMap() const { return shipMap_; }
    [[nodiscard]] Ship::ShipUser* shipUser() const { return shipUser_; }
    [[nodiscard]] bool purchased() const { return purchased_; }
    // From the object name, "Port_7" -> 7: the number the save file stores.
    [[nodiscard]] int Id() const override;
    [[nodiscard]] bool HasShip() const override { return shipMap_ != nullptr; }
    [[nodiscard]] bool Accepts(const Data::Ship& kind) const override {
        return purchased_ && kind.shipSize == shipSize;
    }
    [[nodiscard]] float LoopTime() const override;
    // The dock that holds `ship`; null while it is in the inventory.
    [[nodiscard]] static PortMap* Of(const Ship::ShipUser& ship);
    [[nodiscard]] Data::Ship::Size GetSize() const { return shipSize; }

    void ActivateForBuy();
    void SetPurchased(bool loading);
    // A dock the loaded save has not bought: not bought, its ship (if any) taken out, not on
    // sale (the row then offers the one after the last bought dock).
    void SetNotPurchased();
    // lastMapUpdate: seconds into the round trip where the first loop resumes (0 for a new ship).
    void SetShip(Ship::ShipUser* userShip, float lastMapUpdate) override;
    void RemoveShip() override;
    void CheckButton();
    void OnCreditsUpdate();
    void CheckTutorial();
    void CheckColor();
    void DropMoney(const LargeNumber& shipUserCapacity);

    void Purchase();
    void ShowShip();
    void ShowInventory();

    [[nodiscard]] engine::GameObject* progressIndicator() const;
    [[nodiscard]] const std::string& moneyDropPattern() const { return moneyDropPattern_; }
    [[nodiscard]] static const char* SizeText(Data::Ship::Size size);

private:
    void BindButtons();
    void HideAtCreation();
    void FillPurchaseText();

    Ship::ShipMap* shipMap_ = nullptr;
    Ship::ShipUser* shipUser_ = nullptr;
    bool purchased_ = false;
    std::string moneyDropPattern_;
};

}  // namespace Scripts::Port
