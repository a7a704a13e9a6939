#pragma once
#include "platform/balance/GreedyStrategy.h"

namespace platform {

// A player who looks in twice a day: each visit collects the welcome-back payment (no video),
// spends it as the greedy player would (without videos) for a few minutes, and closes the game.
// The time away is the wall clock moving while the game is closed, paid by the offline earnings
// on the next launch.
class IdleStrategy : public Strategy {
public:
    static constexpr double kVisitEvery = 12 * 3600;
    static constexpr double kVisitLength = 5 * 60;

    void Act(PlayerHands& hands, Simulation& simulation) override;

private:
    GreedyStrategy visit_{false};
    double visitStart_ = 0;
};

}  // namespace platform
