#include "persistence/WelcomeBackController.h"

#include <algorithm>
#include <string>

#include "bonus/MoneyBoost.h"
#include "core/DoubleValue.h"
#include "core/Utils.h"
#include "engine/Log.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "persistence/WelcomeBack.h"
#include "ports/PortMap.h"
#include "ports/ShipMap.h"
#include "screens/OverlayScreen.h"

namespace Scripts::Controller {
namespace {

std::string Plain(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void WelcomeBackController::Load(std::int32_t lastTimestamp, std::int32_t moneyBoostEndtime) {
    const std::int32_t now = Utils::timestamp();
    const std::int32_t away = now - lastTimestamp;
    if (away < MIN_TIME) return;
    const std::int32_t counted = std::min(away, MAX_TIME);
    const LargeNumber money = getMoney(now - counted, moneyBoostEndtime);
    engine::Log::Info("money: " + money.ToGeneralString());
    engine::Log::Info("creditsIdle: " + creditsIdle->value().ToGeneralString());
    creditsIdle->update(money);
    if (money > LargeNumber::Zero()) ShowScreen();
}

void WelcomeBackController::ShowScreen() const {
    auto* overlays = Screens::Overlay::OverlayScreen::Instance();
    if (overlays && overlays->welcomeBack) overlays->welcomeBack->Show();
}

void WelcomeBackController::onVideoStart() {
    videoStartTimestamp = Utils::timestamp();
    // The end as it stood when the video began: the video's seconds up to it count as boosted.
    videoStartMoneyBoostTimestamp = moneyBoost ? moneyBoost->endTime : 0;
}

void WelcomeBackController::onVideoDone() {
    const LargeNumber money = getMoney(videoStartTimestamp, videoStartMoneyBoostTimestamp);
    credits->update(money);
    const int seconds = Utils::timestamp() - videoStartTimestamp;
    for (Ship::ShipUser* ship : ships())
        if (Ship::ShipMap* map = ship->port->shipMap()) map->AddVideoTime(seconds);
}

std::vector<Ship::ShipUser*> WelcomeBackController::ships() const {
    std::vector<Ship::ShipUser*> earning;
    for (Ship::ShipUser* ship : shipUserController->All())
        if (ship->AutoRun() && ship->port) earning.push_back(ship);
    return earning;
}

LargeNumber WelcomeBackController::getMoney(double lastTimestamp, std::int32_t moneyBoostEndtime) const {
    const double deltaTime = Utils::timestamp() - lastTimestamp;
    std::int32_t bonusTime = 0;
    if (moneyBoostEndtime > 0) {
        bonusTime = static_cast<std::int32_t>(std::min(moneyBoostEndtime - lastTimestamp, deltaTime));
        bonusTime = std::max(bonusTime, 0);
    }
    LargeNumber moneySaved = LargeNumber::Zero();
    for (Ship::ShipUser* ship : ships()) moneySaved = moneySaved + ship->RevenuePerSecond();
    engine::Log::Info("moneySaved: " + moneySaved.ToGeneralString());
    engine::Log::Info("bonusTime: " + std::to_string(bonusTime));
    engine::Log::Info("deltaTime: " + Plain(deltaTime));
    return (moneySaved * LargeNumber(deltaTime) + moneySaved * LargeNumber(static_cast<double>(bonusTime))).Abs();
}

}  // namespace Scripts::Controller
