/*
 * Keeps one owned ship's kind, level and dock state, works out its price, income and fighting
 * values from them, and turns the ship into a map of numbers and back. A kind has to be set first,
 * by SetShip or Load, because the derived values go through Kind, which throws without one.
 * SetShip and Upgrade both run Calc, so the cached price and income follow the kind and level.
 * Load sets the level before SetShip for that reason, and docks last because the dock tests the
 * kind.
 */
#include "fleet/ShipUser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/GameEvent.h"
#include "core/Utils.h"
#include "data/Ship.h"
#include "engine/Log.h"
#include "fleet/ShipController.h"
#include "fleet/ShipDock.h"
#include "fleet/ShipDocks.h"
#include "fleet/ShipUserController.h"

namespace Scripts::Ship {
namespace {

// Each level makes the next upgrade about 16 % dearer.
constexpr double kUpgradeGrowth = 0.1517;
// Single precision on purpose: the price scale is the float 0.93 widened.
constexpr float kUpgradeScale = 0.93f;

std::int64_t Required(const ShipUser::SaveMap& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end())
        throw std::runtime_error(std::string("owned ship: saved entry has no \"") + key + "\"");
    return it->second;
}

// The fields that are 32-bit numbers in the game; times are 64-bit and the level is bounded by
// the kind instead.
constexpr const char* kNarrowFields[] = {"ship", "fightSlot", "port", "lastMapUpdate"};

// Does no range check of its own: CheckSaved has already refused 32-bit fields that would not fit,
// and Load caps the level before narrowing it.
std::int32_t Narrow(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

std::int32_t Field(const ShipUser::SaveMap& data, const char* key, std::int32_t fallback) {
    auto it = data.find(key);
    return it == data.end() ? fallback : Narrow(it->second);
}

Data::Ship* KindWithId(std::int32_t id) {
    auto* catalogue = Controller::ShipController::Instance();
    if (!catalogue)
        throw std::runtime_error("owned ship: no ship catalogue to look up Id " + std::to_string(id));
    return catalogue->Find(id);
}

void Raise(Objects::GameEvent* event) {
    if (event) event->Rais();
}

}  // namespace

ShipUser::ShipUser(Key) {
    static std::uint64_t next = 0;
    serial_ = ++next;
}

void ShipUser::Renew(Key key) {
    // The temporary ship draws a new serial from the counter, so the old one is kept aside and put
    // back. The assignment also clears port without telling the dock, so the ship must be undocked
    // before this call.
    const std::uint64_t serial = serial_;
    *this = ShipUser(key);
    serial_ = serial;
}

const Data::Ship& ShipUser::Kind() const {
    if (!ship_) throw std::logic_error("owned ship has no ship kind yet");
    return *ship_;
}

void ShipUser::SetShip(Data::Ship* ship) {
    if (!ship) throw std::invalid_argument("owned ship: SetShip without a ship kind");
    ship_ = ship;
    Calc();
}

void ShipUser::SetBuyed() {
    buyTime_ = Utils::timestamp();
    Raise(Kind().buyEvent);
}

void ShipUser::Sell() {
    if (auto* fleet = Controller::ShipUserController::Instance()) fleet->Remove(this);
}

void ShipUser::Upgrade() {
    // The level rises before Calc, and the event comes last, so its listeners find the new level
    // and price.
    ++level_;
    Calc();
    Raise(Kind().upgradeEvent);
}

bool ShipUser::CanUpgrade() const {
    return level_ < Kind().maxLevel;
}

LargeNumber ShipUser::Capacity() const {
    return Kind().CapacityForLevel(level_);
}
LargeNumber ShipUser::Health() const {
    return Kind().HealthForLevel(level_);
}
LargeNumber ShipUser::Damage() const {
    return Kind().DamageForLevel(level_);
}
LargeNumber ShipUser::DamagePerSecond() const {
    return Kind().DamagePerSecondForLevel(level_);
}
float ShipUser::SpeedInSeconds() const {
    return Kind().SpeedInSecondsForLevel(level_);
}
float ShipUser::ReloadInSeconds() const {
    return Kind().reloadInSeconds;
}

void ShipUser::Calc() {
    // At level 1 the factor is e^(2 * 0.1517) = 1.354, times 0.93 = 1.26, so a kind with
    // upgradePrice 100 asks about 126 for the step to level 2.
    const double growth = std::exp((static_cast<double>(level_) + 1) * kUpgradeGrowth);
    upgradePrice_ = (Kind().upgradePrice * LargeNumber(kUpgradeScale) * LargeNumber(growth)).Round();
    revenuePerSecond_ = Capacity() / LargeNumber(SpeedInSeconds());
}

// The comparison is strict, so level 50 already aims at 100. Steps above the kind's maximum are
// skipped: with maxLevel 120, level 60 gives 100 and level 110 gives 120.
std::int32_t ShipUser::GetNextLevelRange() const {
    const std::int32_t maxLevel = Kind().maxLevel;
    if (level_ < levelRanges[0]) return levelRanges[0];
    for (std::size_t i = 1; i < levelRanges.size(); ++i)
        if (levelRanges[i] <= maxLevel && level_ < levelRanges[i]) return levelRanges[i];
    return maxLevel;
}

// Gives the highest step reached: level 60 gives 50. At the maximum it gives 0, so from level 25
// up the bar then runs from 0 to maxLevel and shows full.
std::int32_t ShipUser::GetCurrentLevelRange() const {
    if (level_ < levelRanges[0]) return 0;
    if (level_ == Kind().maxLevel) return 0;
    for (std::size_t i = 0; i + 1 < levelRanges.size(); ++i)
        if (level_ < levelRanges[i + 1]) return levelRanges[i];
    return levelRanges.back();
}

ShipUser::SaveMap ShipUser::Save() const {
    SaveMap data{{"ship", Kind().Id()},
                 {"buyTime", buyTime_},
                 {"level", level_},
                 {"fightSlot", fightSlot},
                 {"portTime", portTime}};
    // A ship in the inventory saves no "port" key, and Load takes its absence as the sign not to
    // dock.
    if (!port) return data;
    data["port"] = port->Id();
    // Single precision, as the loop keeps its time: 0.35 s saves as 350 ms, not 349.
    const float seconds = port->LoopTime();
    data["lastMapUpdate"] = static_cast<std::int32_t>(seconds * 1000.0f);
    return data;
}

void ShipUser::CheckSaved(const SaveMap& data) {
    for (const char* key : {"ship", "level", "buyTime"}) (void)Required(data, key);
    if (data.at("level") < 1)
        throw std::runtime_error("owned ship: level " + std::to_string(data.at("level")) + " is below 1");
    // These keys may be absent, apart from "ship", so only those present are tested. The level's
    // upper bound waits for Load, which knows the kind.
    for (const char* key : kNarrowFields) {
        auto it = data.find(key);
        if (it != data.end() && (it->second < std::numeric_limits<std::int32_t>::min() ||
                                 it->second > std::numeric_limits<std::int32_t>::max()))
            throw std::runtime_error(std::string("owned ship: \"") + key + "\" " + std::to_string(it->second) +
                                     " does not fit a 32-bit int");
    }
}

void ShipUser::Load(const SaveMap& data) {
    // The check and the kind lookup both come before the first member is written, so a refused
    // entry leaves the ship as it was.
    CheckSaved(data);
    Data::Ship* kind = KindWithId(Narrow(data.at("ship")));
    if (!kind) throw std::runtime_error("owned ship: no ship kind has Id " + std::to_string(data.at("ship")));
    const std::int64_t level = data.at("level");
    // The cap is applied in 64 bits, before narrowing, so a huge saved level cannot wrap round.
    // The inner max keeps the level at 1 or more even for a kind whose maxLevel is 0.
    level_ = Narrow(std::min<std::int64_t>(level, std::max(kind->maxLevel, 1)));
    if (level_ != level)
        engine::Log::Warning("owned ship " + kind->name() + ": level " + std::to_string(level) +
                             " is above the maximum, lowered to " + std::to_string(level_));
    buyTime_ = data.at("buyTime");
    fightSlot = Field(data, "fightSlot", fightSlot);
    SetShip(kind);
    if (data.count("port")) Dock(data);
    // After docking, which stamps the time: a load docks the fleet again, which is no docking,
    // and the start map shows the dock of the ship docked last.
    if (auto it = data.find("portTime"); it != data.end()) portTime = it->second;
}

void ShipUser::Dock(const SaveMap& data) {
    const std::int32_t id = Narrow(data.at("port"));
    const ShipDocks* docks = ShipDocks::Current();
    ShipDock* dock = docks ? docks->FindDock(id) : nullptr;
    // A dock not bought, or of another size, could never have taken the ship: it stays in the
    // inventory, where the player can dock it by the rules.
    std::string refused;
    // The null test must stay first, since the later tests use the dock.
    if (!dock) refused = "no dock has Id " + std::to_string(id);
    else if (!dock->Accepts(Kind())) refused = "dock " + std::to_string(id) + " is not bought or not of its size";
    else if (dock->HasShip()) refused = "dock " + std::to_string(id) + " holds another ship";
    if (!refused.empty()) {
        engine::Log::Warning("owned ship " + Kind().name() + ": " + refused + "; the ship stays in the inventory");
        return;
    }
    // Whole seconds only: 5750 ms resumes at 5 s, and a missing key at 0.
    const std::int32_t resumeSeconds = Field(data, "lastMapUpdate", 0) / 1000;
    dock->SetShip(this, static_cast<float>(resumeSeconds));
}

}  // namespace Scripts::Ship
