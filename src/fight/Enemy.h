#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "fleet/ShipRef.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scripts::Data {
class Ship;
}
namespace Scripts::Ship {
class ShipUser;
}

namespace Scripts::Fight {

class FightEnemy;
class FightLineUp;

// A ship card: level, picture, health and damage per second of a ship at its level. Enemy cards
// sit in the fight preview and the result; player cards list the owned ships on the setup
// screen, and tapping one puts the ship into a slot or takes it out.
class Enemy : public engine::Component {
public:
    engine::Text* txtLevel = nullptr;
    engine::Text* txtHealth = nullptr;
    engine::Text* txtSpeed = nullptr;  // damage per second
    engine::Text* txtBoss = nullptr;
    engine::Image* image = nullptr;
    engine::GameObject* imageActive = nullptr;    // the owned ship is placed
    engine::GameObject* imageDefeated = nullptr;  // the enemy was destroyed
    engine::GameObject* tutorialArrow = nullptr;
    engine::Button* btn = nullptr;
    // A player card's ship, looked up at every tap: the card may outlive a reload.
    Ship::ShipRef shipUser;
    FightLineUp* fightStart = nullptr;
    Data::Ship* ship = nullptr;
    std::int32_t level = 1;
    // Position in the player's list; 99 for enemy cards, which are never the first.
    std::int32_t slot = 99;

    void Awake() override;

    void SetEnemy(const FightEnemy& enemy);
    void SetUser(Ship::ShipUser& userShip, FightLineUp& startFight, std::int32_t slot);
    void Defeated();
    void CheckTutorial();

private:
    void SetValues();
    void Check();
    void SwitchShip();
};

}  // namespace Scripts::Fight
