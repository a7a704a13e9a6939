#pragma once
#include <cstdint>

#include "platform/balance/Strategy.h"

namespace platform {

// Plays without pause: opens every lootbox it wins, taps every resting ship, plays the current fight whenever
// the munition pays for it and the fleet would win it, buys docks and buildings as soon as they are
// affordable, fills every empty dock with a ship from the shop once its cards pay for one,
// exchanges spare cards for the next kind's, upgrades the docked ship whose next level adds the
// most income per credit while that brings the next purchase closer (and at once when nothing is
// left to buy), taps every money drop, and, with videos, watches the munition and money videos
// whenever they are offered, keeps the money boost topped up and doubles the welcome-back payment
// (waiting a few seconds for its video to load).
class GreedyStrategy : public Strategy {
public:
    explicit GreedyStrategy(bool videos) : videos_(videos) {}
    void Act(PlayerHands& hands, Simulation& simulation) override;

    // Upgrades in one go at most: about what a held upgrade button buys in a second.
    static constexpr int kMostUpgradesAtOnce = 8;
    // How often the fleet is weighed against the current fight: once a minute.
    static constexpr int kFightEvery = 60 * 60;
    // Acts spent waiting for open screens to close before playing on regardless: 3 s, ten
    // times a screen's shrink.
    static constexpr int kMostWaitsForScreens = 30;
    // Acts spent waiting for the welcome back's video to load before taking the payment once: 5 s.
    static constexpr int kMostWaitsForAd = 50;
    // How long a player waits to look at the boost's video again after finding it not ready: a minute.
    static constexpr int kBoostLookEvery = 60 * 60;

private:
    void CollectWelcomeBack(PlayerHands& hands);
    void Shop(PlayerHands& hands, const Simulation& simulation);
    bool TopUpBoost(PlayerHands& hands, const Simulation& simulation);
    void Upgrade(PlayerHands& hands);
    [[nodiscard]] bool BoostWanted() const;

    bool videos_;
    int waitedForScreens_ = 0;
    int waitedForAd_ = 0;
    std::int64_t nextBoostLook_ = 0;  // the frame to look at the boost's video again
};

}  // namespace platform
