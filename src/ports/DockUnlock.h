#pragma once
#include "data/Ship.h"
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scripts::Port {
class PortMap;
}

namespace Scripts::Screens::Overlay {

// Shown right after a dock is bought: the dock's picture and "<Size> Dock Unlocked!".
class DockUnlock : public engine::Component {
public:
    engine::Image* image = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* header = nullptr;
    engine::GameObject* lootboxWrapper = nullptr;
    engine::GameObject* rectTransform = nullptr;  // the panel that pops open and shrinks away

    void Awake() override;

    void Show(Port::PortMap& portMapBought);
    void Close();

    [[nodiscard]] Port::PortMap* portMap() const { return portMap_; }
    [[nodiscard]] static const char* HeaderText(Data::Ship::Size shipSize);

private:
    Port::PortMap* portMap_ = nullptr;
};

}  // namespace Scripts::Screens::Overlay
