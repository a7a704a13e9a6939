/*
 * Runs a fight between two equal fleets, one frame at a time. Start pairs the ships by index and
 * raises the running flag; Update then ticks the player's side and, unless that side has just won,
 * the enemy's. A side wins when one of its ships makes a kill and no team-mate has a living target
 * left.
 */
#include "fight/FightCalculation.h"

#include <stdexcept>
#include <string>

#include "fight/FightEnemy.h"
#include "fight/FightOwner.h"

namespace Scripts::Fight {

void FightCalculation::Start(std::vector<FightEnemy*> slotsUser, std::vector<FightEnemy*> slotsEnemy) {
    if (slotsEnemy.empty() || slotsUser.size() != slotsEnemy.size())
        throw std::invalid_argument("a fight needs equal fleets, found " + std::to_string(slotsUser.size()) +
                                    " against " + std::to_string(slotsEnemy.size()));
    // The fleets are replaced only after the check, so a rejected call leaves the previous state
    // untouched.
    userShips = std::move(slotsUser);
    enemyShips = std::move(slotsEnemy);
    for (std::size_t i = 0; i < enemyShips.size(); ++i) {
        userShips[i]->enemy = enemyShips[i];
        enemyShips[i]->enemy = userShips[i];
        userShips[i]->Start();
        enemyShips[i]->Start();
    }
    running = true;
}

void FightCalculation::Update(float deltaTime) {
    if (!running) return;
    if (Tick(userShips, deltaTime, fightStart_)) {
        // Cleared before the report, so a fight started from within FightDone keeps running.
        running = false;
        fightStart_.FightDone(true);
    } else if (Tick(enemyShips, deltaTime, fightStart_)) {
        running = false;
        fightStart_.FightDone(false);
    }
}

bool FightCalculation::Tick(const std::vector<FightEnemy*>& fightEnemies, float deltaTime, FightOwner& owner) {
    for (FightEnemy* c : fightEnemies) {
        if (!c->Update(deltaTime, owner)) continue;
        // Only the ship that made the kill looks for new work; destroyed team-mates still count,
        // since their targets may live on.
        FightEnemy* f = nullptr;
        for (FightEnemy* mate : fightEnemies)
            if (mate->enemy && !mate->enemy->IsDead()) {
                f = mate;
                break;
            }
        if (!f) return true;
        // Several ships can now share one target.
        c->enemy = f->enemy;
    }
    return false;
}

}  // namespace Scripts::Fight
