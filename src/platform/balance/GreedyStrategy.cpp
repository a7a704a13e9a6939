#include "platform/balance/GreedyStrategy.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "bonus/MoneyBoost.h"
#include "data/Building.h"
#include "data/Ship.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "fleet/ShipUser.h"
#include "platform/balance/PlayerHands.h"
#include "platform/balance/Simulation.h"
#include "ports/PortMap.h"
#include "screens/MapBuilding.h"

namespace platform {
namespace {

using Scripts::Ship::ShipUser;

// The income the ship's next level adds, from the kind's own level formulas.
LargeNumber Gain(const ShipUser& ship) {
    const auto& kind = *ship.getShip();
    const int next = ship.level() + 1;
    return kind.CapacityForLevel(next) / LargeNumber(kind.SpeedInSecondsForLevel(next)) - ship.RevenuePerSecond();
}

// The docked ship whose next level adds the most income per credit.
ShipUser* BestUpgrade(const std::vector<ShipUser*>& docked) {
    ShipUser* best = nullptr;
    LargeNumber bestReturn;
    for (ShipUser* ship : docked) {
        if (!ship->CanUpgrade()) continue;
        const LargeNumber perCredit = Gain(*ship) / ship->UpgradePrice();
        if (!best || perCredit > bestReturn) {
            best = ship;
            bestReturn = perCredit;
        }
    }
    return best;
}

// Seconds until `price` is in the wallet at `rate` credits a second.
double Until(const LargeNumber& price, const LargeNumber& credits, const LargeNumber& rate) {
    if (!(price > credits)) return 0;
    if (!(rate > LargeNumber::Zero())) return std::numeric_limits<double>::infinity();
    return ((price - credits) / rate).ToDouble();
}

// The cheapest purchase on offer: the next dock or a building.
std::optional<LargeNumber> NextTarget(const PlayerHands& hands) {
    std::optional<LargeNumber> target;
    if (auto* dock = hands.DockForSale()) target = LargeNumber(dock->price);
    for (auto* b : hands.BuildingsForSale())
        if (!target || b->building->price < *target) target = b->building->price;
    return target;
}

// Whether buying the upgrade now (it is affordable) brings `target` closer than saving for it.
bool Helps(const ShipUser& ship, const LargeNumber& target, const LargeNumber& credits) {
    using Scripts::Ui::CreditsPerSecondUpdate;
    const LargeNumber rate = CreditsPerSecondUpdate::creditsPerSecondOverall;
    const LargeNumber base = CreditsPerSecondUpdate::creditsPerSecond;
    // The boost multiplies the gain as it multiplies the rate.
    const LargeNumber gain = base > LargeNumber::Zero() ? Gain(ship) * (rate / base) : Gain(ship);
    const LargeNumber after = credits - ship.UpgradePrice();
    return Until(target, after, rate + gain) < Until(target, credits, rate);
}

}  // namespace

void GreedyStrategy::Act(PlayerHands& hands, Simulation& simulation) {
    if (hands.VideoPlaying()) return;
    if (hands.WelcomeBackOpen()) {
        CollectWelcomeBack(hands);
        return;
    }
    if (hands.OpenLootbox()) return;
    // A video's reward screen may pop up over a fight's screens, which it then covers.
    if (hands.MoneyVideoRewardOpen() || hands.MunitionVideoRewardOpen()) {
        hands.CloseScreens();
        return;
    }
    if (hands.fights.Step()) return;
    // What is left open (the ship info after upgrades, an announcement) covers the map: the
    // player closes it and waits for it to shrink away, unless it will not close.
    if (!hands.CloseScreens() && ++waitedForScreens_ < kMostWaitsForScreens) return;
    waitedForScreens_ = 0;
    hands.TapRestingShips();
    hands.CollectMoneyDrop();
    if (simulation.frames() % kFightEvery < kActEvery && hands.fights.Begin()) return;
    if (simulation.frames() % Simulation::kFramesPerSecond < kActEvery) Shop(hands, simulation);
}

void GreedyStrategy::CollectWelcomeBack(PlayerHands& hands) {
    // The ad asked for at launch takes a few seconds to load: a player who doubles waits for it.
    if (videos_ && (hands.CollectWelcomeBack(true) || ++waitedForAd_ < kMostWaitsForAd)) return;
    waitedForAd_ = 0;
    hands.CollectWelcomeBack(false);
}

void GreedyStrategy::Shop(PlayerHands& hands, const Simulation& simulation) {
    // Both are tried every time: a dock bought does not wait for the buildings.
    const bool dock = hands.BuyDock();
    const bool buildings = hands.BuyBuildings();
    if (dock || buildings) hands.CloseScreens();
    hands.BuyShipsForEmptyDocks();
    hands.ExchangeCards();
    if (videos_ && (hands.WatchMunitionVideo() || hands.WatchMoneyVideo() || TopUpBoost(hands, simulation))) return;
    Upgrade(hands);
}

bool GreedyStrategy::TopUpBoost(PlayerHands& hands, const Simulation& simulation) {
    // The boost's video is behind its screen: a player who found it not ready (no ad loaded, as
    // while the network's cap holds) closes the screen and looks again a minute later.
    if (!BoostWanted() || simulation.frames() < nextBoostLook_) return false;
    if (hands.WatchBoostVideo()) return true;
    nextBoostLook_ = simulation.frames() + kBoostLookEvery;
    return false;
}

bool GreedyStrategy::BoostWanted() const {
    auto* boost = Scripts::Bonus::MoneyBoost::Instance();
    return boost && std::max(0, boost->Remaining()) + boost->durationInSeconds <= boost->MaxRemaining();
}

void GreedyStrategy::Upgrade(PlayerHands& hands) {
    const auto docked = hands.DockedShips();
    const auto target = NextTarget(hands);
    for (int i = 0; i < kMostUpgradesAtOnce; ++i) {
        ShipUser* best = BestUpgrade(docked);
        const LargeNumber credits = hands.Credits();
        if (!best || best->UpgradePrice() > credits) return;
        if (target && !Helps(*best, *target, credits)) return;
        if (!hands.Upgrade(*best)) return;
    }
}

}  // namespace platform
