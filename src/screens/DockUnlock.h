#pragma once
#include <cstdint>

#include "data/Ship.h"
#include "ports/DockBought.h"
#include "screens/OverlayBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scripts::Screens::Overlay {

// Shown right after a dock is bought: the dock's picture and "<Size> Dock Unlocked!".
class DockUnlock : public OverlayBase, public Port::DockBought {
public:
    engine::Image* image = nullptr;
    engine::Text* header = nullptr;
    engine::GameObject* lootboxWrapper = nullptr;
    engine::Text* nextStep = nullptr;  // what gets a ship into the dock now

    DockUnlock() : OverlayBase(OverlayStyles::QuietOpening) {}

    void Show(Port::PortMap& portMapBought, Data::LootboxPayout chest) override;
    // A dock that carries a lootbox shows it here: the lootbox screen opens as this one shrinks.
    void Close() override;

    [[nodiscard]] Port::PortMap* portMap() const { return portMap_; }
    [[nodiscard]] static const char* HeaderText(Data::Ship::Size shipSize);
    // "Add Ship" leads to the shop, which can sell a ship only with its cards: before the Shipyard
    // lends the starter ship's (for a dock of its size), and while the Fort's fights are locked,
    // the line names what gets them.
    [[nodiscard]] static const char* NextStepText(std::int32_t tutorialStep, bool starterSize);

private:
    Port::PortMap* portMap_ = nullptr;
    // The dock's lootbox, paid with the dock, is shown once, by the first close after the showing.
    Data::LootboxPayout chest_;
};

}  // namespace Scripts::Screens::Overlay
