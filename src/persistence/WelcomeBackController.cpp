#include "persistence/WelcomeBackController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "bonus/MoneyBoost.h"
#include "core/DoubleValue.h"
#include "core/Ledger.h"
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

// later - earlier, or -1 (which pays nothing) when the difference leaves the 64-bit range: only a
// damaged file or a broken clock can put the two that far apart.
std::int64_t SecondsBetween(std::int64_t earlier, std::int64_t later) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(later, earlier, &difference)) return -1;
    return difference;
}

}  // namespace

void WelcomeBackController::Load(std::int64_t lastTimestamp, std::int64_t moneyBoostEndtime) {
    const std::int64_t now = Utils::timestamp();
    const std::int64_t away = SecondsBetween(lastTimestamp, now);
    if (away < MIN_TIME) return;
    const std::int64_t counted = std::min<std::int64_t>(away, MAX_TIME);
    const LargeNumber money = getMoney(now - counted, moneyBoostEndtime);
    engine::Log::Debug("money: " + money.ToGeneralString());
    engine::Log::Debug("creditsIdle: " + creditsIdle->value().ToGeneralString());
    creditsIdle->update(money);
    if (money > LargeNumber::Zero()) ShowScreen(away, counted);
}

void WelcomeBackController::ShowScreen(std::int64_t away, std::int64_t counted) const {
    auto* overlays = Screens::Overlay::OverlayScreen::Instance();
    if (overlays && overlays->welcomeBack) overlays->welcomeBack->Show(away, counted);
}

void WelcomeBackController::onVideoStart() {
    videoStartTimestamp = Utils::timestamp();
    // The end as it stood when the video began: the video's seconds up to it count as boosted.
    videoStartMoneyBoostTimestamp = moneyBoost ? moneyBoost->endTime : 0;
}

void WelcomeBackController::onVideoDone() {
    // A clock that jumped while the video played (back, or decades on) is no video time. One put
    // ahead, or a video left open for hours, pays what that time away would: at most MAX_TIME;
    // else a clock set a month ahead during a video, then back, would pay the month, and again
    // at every video.
    const std::int64_t now = Utils::timestamp();
    const std::int64_t seconds = SecondsBetween(videoStartTimestamp, now);
    if (seconds < 0 || seconds > std::numeric_limits<std::int32_t>::max()) return;
    const std::int64_t paid = std::min<std::int64_t>(seconds, MAX_TIME);
    const LargeNumber money = getMoney(static_cast<double>(now - paid), videoStartMoneyBoostTimestamp);
    credits->update(money);
    Objects::Ledger::Book(Objects::Ledger::Entry::VideoSeconds, money);
    for (Ship::ShipUser* ship : ships())
        if (Port::PortMap* dock = Port::PortMap::Of(*ship))
            if (Ship::ShipMap* map = dock->shipMap()) map->AddVideoTime(static_cast<std::int32_t>(paid));
}

std::vector<Ship::ShipUser*> WelcomeBackController::ships() const {
    std::vector<Ship::ShipUser*> earning;
    for (Ship::ShipUser* ship : shipUserController->All())
        if (ship->AutoRun() && ship->port) earning.push_back(ship);
    return earning;
}

LargeNumber WelcomeBackController::getMoney(double lastTimestamp, std::int64_t moneyBoostEndtime) const {
    const double deltaTime = static_cast<double>(Utils::timestamp()) - lastTimestamp;
    std::int64_t bonusTime = 0;
    if (moneyBoostEndtime > 0) {
        // Both are at most the counted time, so the truncation is defined.
        const double bonus = std::min(static_cast<double>(moneyBoostEndtime) - lastTimestamp, deltaTime);
        bonusTime = bonus > 0 ? static_cast<std::int64_t>(bonus) : 0;
    }
    LargeNumber moneySaved = LargeNumber::Zero();
    for (Ship::ShipUser* ship : ships()) moneySaved = moneySaved + ship->RevenuePerSecond();
    engine::Log::Debug("moneySaved: " + moneySaved.ToGeneralString());
    engine::Log::Debug("bonusTime: " + std::to_string(bonusTime));
    engine::Log::Debug("deltaTime: " + Plain(deltaTime));
    return (moneySaved * LargeNumber(deltaTime) + moneySaved * LargeNumber(static_cast<double>(bonusTime))).Abs();
}

}  // namespace Scripts::Controller
