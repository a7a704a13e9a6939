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

namespace Scripts::Controller {

class ShipUserController;

// Pays what the self-sailing docked ships earned while the game was closed (at least MIN_TIME
// away, at most MAX_TIME paid) and the seconds a rewarded video held the game still.
//
// The money boost does not exist yet: until it lands, its end time reads 0 (no bonus time).
class WelcomeBackController : public engine::Component {
public:
    static constexpr std::int32_t MIN_TIME = 300;
    // Two hours: a longer absence pays no more.
    static constexpr std::int32_t MAX_TIME = 7200;

    Objects::DoubleValue* credits = nullptr;
    Objects::DoubleValue* creditsIdle = nullptr;
    ShipUserController* shipUserController = nullptr;
    std::int32_t videoStartTimestamp = 0;
    std::int32_t videoStartMoneyBoostTimestamp = 0;

    void Load(std::int32_t lastTimestamp, std::int32_t moneyBoostEndtime);
    void onVideoStart();
    void onVideoDone();

private:
    [[nodiscard]] std::vector<Ship::ShipUser*> ships() const;
    [[nodiscard]] LargeNumber getMoney(double lastTimestamp, std::int32_t moneyBoostEndtime) const;
    void ShowScreen() const;
};

}  // namespace Scripts::Controller
