#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Scripts::Data {
class Lootbox;
class Ship;
}  // namespace Scripts::Data

namespace Scripts::Fight {

// One reward entry of the fight preview and the result: a lootbox of its size, or the ship the
// fight unlocks.
class Reward : public engine::Component {
public:
    engine::Text* boxName = nullptr;
    engine::GameObject* imageBoxSmall = nullptr;
    engine::GameObject* imageBoxMedium = nullptr;
    engine::GameObject* imageBoxLage = nullptr;
    engine::GameObject* imageShip = nullptr;

    void Awake() override;
    void SetLootbox(const Data::Lootbox& lootbox);
    void SetShip(const Data::Ship& fightShip);
};

}  // namespace Scripts::Fight
