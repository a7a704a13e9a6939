#pragma once
#include <cstdint>
#include <vector>

#include "core/LargeNumber.h"
#include "engine/Component.h"

namespace Scripts::Objects {
class DoubleValue;
}

namespace Scripts::Ship {
class ShipUser;
}

namespace Scripts::Bonus {
class MoneyBoost;
}

namespace Scripts::Controller {

class ShipUserController;

// Pays what the self-sailing docked ships earned while the game was closed (at least MIN_TIME
// away, at most MAX_TIME paid) and the seconds a rewarded video held the game still (at most
// MAX_TIME too). The part of
// that time under the money boost is paid twice.
class WelcomeBackController : public engine::Component {
public:
    static constexpr std::int32_t MIN_TIME = 300;
    // Two hours: a longer absence pays no more.
    static constexpr std::int32_t MAX_TIME = 7200;

    Objects::DoubleValue* credits = nullptr;
    Objects::DoubleValue* creditsIdle = nullptr;
    ShipUserController* shipUserController = nullptr;
    // May be missing from a scene: then no time counts as boosted.
    Bonus::MoneyBoost* moneyBoost = nullptr;
    std::int64_t videoStartTimestamp = 0;
    std::int64_t videoStartMoneyBoostTimestamp = 0;

    // A negative time away (a clock set back) or one that no 64-bit difference can hold pays
    // nothing.
    void Load(std::int64_t lastTimestamp, std::int64_t moneyBoostEndtime);
    void onVideoStart();
    void onVideoDone();

private:
    [[nodiscard]] std::vector<Ship::ShipUser*> ships() const;
    [[nodiscard]] LargeNumber getMoney(double lastTimestamp, std::int64_t moneyBoostEndtime) const;
    void ShowScreen(std::int64_t away, std::int64_t counted) const;
};

}  // namespace Scripts::Controller
