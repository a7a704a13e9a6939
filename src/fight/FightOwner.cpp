/*
 * Raises the fight events, skipping unset ones, and passes a result on to the campaign.
 */
#include "fight/FightOwner.h"

#include "core/GameEvent.h"
#include "data/Fight.h"
#include "data/FightManager.h"

namespace Scripts::Fight {
namespace {

void Raise(Objects::GameEvent* event) {
    if (event) event->Rais();
}

}  // namespace

void FightOwner::RaiseShoot() const { Raise(shootEvent); }

void FightOwner::RaiseDead() const { Raise(deadEvent); }

void FightOwner::ReportResult(Data::FightManager& fightManager, const Data::Fight& fight, bool userWin) const {
    if (userWin) {
        // Winning fight 3 makes 4 current before the win is announced, so listeners already find
        // the campaign advanced.
        fightManager.UpdateCurrent(fight.Id() + 1);
        Raise(winEvent);
    } else {
        Raise(looseEvent);
    }
}

}  // namespace Scripts::Fight
