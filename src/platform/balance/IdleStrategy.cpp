/*
 * Lets the greedy player act until five minutes have passed and no video plays, then closes the
 * screens and spends 11 h 55 min away.
 */
#include "platform/balance/IdleStrategy.h"

#include "platform/balance/PlayerHands.h"
#include "platform/balance/Simulation.h"

namespace platform {

void IdleStrategy::Act(PlayerHands& hands, Simulation& simulation) {
    if (simulation.seconds() - visitStart_ < kVisitLength || hands.VideoPlaying()) {
        visit_.Act(hands, simulation);
        return;
    }
    hands.CloseScreens();
    simulation.Away(kVisitEvery - kVisitLength);
    visitStart_ = simulation.seconds();
}

}  // namespace platform
