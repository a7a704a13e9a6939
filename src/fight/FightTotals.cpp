/*
 * Adds up the current health and the shot damage of one side, starting from zero, so an empty side
 * gives zero for both.
 */
#include "fight/FightTotals.h"

#include "fight/FightEnemy.h"

namespace Scripts::Fight {

LargeNumber FightTotals::Health(std::span<FightEnemy* const> side) {
    LargeNumber sum = LargeNumber::Zero();
    for (const FightEnemy* c : side) sum = sum + c->health();
    return LargeNumber::Max(LargeNumber::Zero(), sum);
}

LargeNumber FightTotals::Damage(std::span<FightEnemy* const> side) {
    LargeNumber sum = LargeNumber::Zero();
    // Damage is not lowered when a ship is destroyed, so this sum holds steady through a fight.
    for (const FightEnemy* c : side) sum = sum + c->damage();
    return sum;
}

}  // namespace Scripts::Fight
