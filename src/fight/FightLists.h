#pragma once
#include <span>
#include <vector>

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace Scripts::Data {
class Fight;
}

namespace Scripts::Fight {

class Enemy;
class FightEnemy;

// The lists the fight preview and the result make anew on every showing: the reward entries and
// the enemy cards of a fight.
class FightLists {
public:
    // Destroys the entries of the last showing.
    static void Clear(engine::GameObject& wrapper);
    // One entry per lootbox in order, then the ship the fight unlocks while it is not yet found,
    // or when `foundByThisWin` (the result of the win that has just found it).
    static void FillRewards(engine::GameObject& wrapper, const engine::Template& rewardTemplate,
                            const Data::Fight& fight, bool foundByThisWin = false);
    // One card per enemy, at the enemy's own level.
    static std::vector<Enemy*> FillEnemies(engine::GameObject& wrapper, const engine::Template& enemyTemplate,
                                           std::span<const FightEnemy> enemies);
};

}  // namespace Scripts::Fight
