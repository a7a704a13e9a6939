/*
 * Keeps one combatant's health, target and reload countdown, and lets it shoot. Start must come
 * before the first Update, since it sets health, damage and countdown. Each Update counts down and
 * may fire one shot, which lowers the target's health and then tells the slot and the owner.
 */
#include "fight/FightEnemy.h"

#include "data/Fight.h"
#include "data/Ship.h"
#include "fight/FightOwner.h"
#include "fight/SlotView.h"
#include "fleet/ShipUser.h"

namespace Scripts::Fight {

FightEnemy::FightEnemy(Data::Ship* ship, std::int32_t level, bool boss, bool isUser)
    : ship(ship), level(level), boss(boss), isUser(isUser) {}

FightEnemy::FightEnemy(const Data::FightEnemyEntry& entry) : FightEnemy(entry.ship, entry.level, entry.boss) {}

void FightEnemy::Calc() {
    health_ = ship->HealthForLevel(level);
    damage_ = ship->DamageForLevel(level);
}

void FightEnemy::Start() {
    Calc();
    if (slot) slot->StartFight();
    nextReload_ = ship->reloadInSeconds;
}

void FightEnemy::SetDamage(const LargeNumber& _damage) {
    health_ = LargeNumber::Max(LargeNumber::Zero(), health_ - _damage);
}

bool FightEnemy::Update(float deltaTime, FightOwner& fightStart) {
    if (IsDead() || !enemy) return false;
    if (enemy->IsDead()) {
        // Someone else made this kill, so the ship only refreshes the target's bar and its own
        // countdown stands still.
        if (enemy->slot) enemy->slot->UpdateSlider();
        return false;
    }
    nextReload_ -= deltaTime;
    if (nextReload_ > 0) return false;
    Shoot(fightStart);
    if (!enemy->IsDead()) return false;
    fightStart.RaiseDead();
    return true;
}

// The part of the frame beyond the reload is dropped: at most one shot per frame.
void FightEnemy::Shoot(FightOwner& fightStart) {
    // With a 2 s reload and 0.1 s left, a 0.3 s frame fires and then waits the full 2 s, not 1.8
    // s.
    nextReload_ = ship->reloadInSeconds;
    enemy->SetDamage(damage_);
    if (isUser) fightStart.RaiseShoot();
    // The damage has to land first, as the bar and the totals are read from the new health.
    if (enemy->slot) enemy->slot->UpdateSlider();
    fightStart.SetGui();
}

FightEnemy fightEnemy(const Ship::ShipUser& shipUser) {
    FightEnemy combatant(shipUser.getShip(), shipUser.level(), false, true);
    combatant.Calc();
    return combatant;
}

std::vector<FightEnemy> FightEnemies(const Data::Fight& fight) {
    std::vector<FightEnemy> fleet(fight.enemies.begin(), fight.enemies.end());
    // Without Calc, health and damage would stay unset until the fight starts.
    for (FightEnemy& combatant : fleet) combatant.Calc();
    return fleet;
}

}  // namespace Scripts::Fight
