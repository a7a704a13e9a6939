/*
 * Fills a wrapper object with template instances for rewards or enemies; the Fill methods add to
 * what is already there, so refilling a wrapper needs Clear first.
 */
#include "fight/FightLists.h"

#include "data/Fight.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"
#include "engine/Scene.h"
#include "fight/Enemy.h"
#include "fight/FightEnemy.h"
#include "fight/Reward.h"

namespace Scripts::Fight {

void FightLists::Clear(engine::GameObject& wrapper) {
    for (const auto& child : wrapper.children())
        if (!child->destroyed()) wrapper.scene().Destroy(*child);
}

void FightLists::FillRewards(engine::GameObject& wrapper, const engine::Template& rewardTemplate,
                             const Data::Fight& fight, bool foundByThisWin) {
    for (const Data::Lootbox* lootbox : fight.rewards)
        if (auto* entry = rewardTemplate.Instantiate(wrapper).GetComponent<Reward>()) entry->SetLootbox(*lootbox);
    // A ship already found is listed only with foundByThisWin, so the win that found it can still
    // show it.
    if (const Data::Ship* ship = fight.ship(); ship && (!ship->found() || foundByThisWin))
        if (auto* entry = rewardTemplate.Instantiate(wrapper).GetComponent<Reward>()) entry->SetShip(*ship);
}

std::vector<Enemy*> FightLists::FillEnemies(engine::GameObject& wrapper, const engine::Template& enemyTemplate,
                                            std::span<const FightEnemy> enemies) {
    std::vector<Enemy*> cards;
    for (const FightEnemy& enemy : enemies) {
        auto* card = enemyTemplate.Instantiate(wrapper).GetComponent<Enemy>();
        // An instance without an Enemy component stays in the wrapper but is not returned, so card
        // indexes can then differ from those of `enemies`.
        if (!card) continue;
        card->SetEnemy(enemy);
        cards.push_back(card);
    }
    return cards;
}

}  // namespace Scripts::Fight
