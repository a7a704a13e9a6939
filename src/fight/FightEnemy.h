#pragma once
#include <cstdint>
#include <vector>

#include "core/LargeNumber.h"

namespace Scripts::Data {
class Fight;
class Ship;
struct FightEnemyEntry;
}  // namespace Scripts::Data

namespace Scripts::Ship {
class ShipUser;
}

namespace Scripts::Fight {

class FightOwner;
class SlotView;

// One combatant of either side: a ship kind at a level, with its fight-time health, target and
// reload countdown. Health and damage come from the kind at the level; reload does not change
// with level. The record never owns its target or its slot.
class FightEnemy {
public:
    FightEnemy() = default;
    FightEnemy(Data::Ship* ship, std::int32_t level, bool boss = false, bool isUser = false);
    // An authored enemy of a fight.
    explicit FightEnemy(const Data::FightEnemyEntry& entry);

    Data::Ship* ship = nullptr;
    std::int32_t level = 1;
    bool boss = false;         // a label only
    bool isUser = false;       // the player's ship
    FightEnemy* enemy = nullptr;  // the current target, on the other side
    SlotView* slot = nullptr;     // set by the slot that shows this combatant; null without a screen

    [[nodiscard]] const LargeNumber& health() const { return health_; }
    [[nodiscard]] const LargeNumber& damage() const { return damage_; }
    // Seconds until the next shot.
    [[nodiscard]] float nextReload() const { return nextReload_; }

    // Full health and the damage of the level.
    void Calc();
    // Full health, the slot's fighting look, and the first shot one reload away.
    void Start();
    // Health never goes below zero.
    void SetDamage(const LargeNumber& _damage);
    [[nodiscard]] bool IsDead() const { return health_ <= LargeNumber::Zero(); }
    // One frame: counts the reload down and shoots when it has run out. True exactly when this
    // call destroyed the target. A combatant whose target someone else destroyed stays idle.
    bool Update(float deltaTime, FightOwner& fightStart);

private:
    void Shoot(FightOwner& fightStart);

    float nextReload_ = 0;
    LargeNumber health_;
    LargeNumber damage_;
};

// The combatant of an owned ship: the player's side, at the ship's level and full health; a fresh
// one on every call.
[[nodiscard]] FightEnemy fightEnemy(const Ship::ShipUser& shipUser);
// The combatants of a fight's authored enemy fleet, in slot order, at full health.
[[nodiscard]] std::vector<FightEnemy> FightEnemies(const Data::Fight& fight);

}  // namespace Scripts::Fight
