/*
 * Turns the live game's state into CSV rows. Sample reads the game's assets and controllers,
 * writes a row to run_ and hands the same wallet amount to the ledger; the row's text stays in
 * lastRow_ so that Repeat can write it again under a later minute. CheckMilestones looks at the
 * whole game on each call and leaves it to the reached_ set to tell what is new.
 */
#include "platform/balance/BalanceReport.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bonus/MoneyBoost.h"
#include "core/DoubleValue.h"
#include "data/Building.h"
#include "data/FightManager.h"
#include "data/Ship.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "scene/Game.h"

namespace platform {
namespace {

using Scripts::Objects::DoubleValue;

double Value(scene::Game& game, const char* name) {
    auto* value = game.assets().Find<DoubleValue>(name);
    return value ? value->value().ToDouble() : 0;
}

// Only the mantissa is tested. The exception leaves Sample and ends the run in RunSimulation,
// before the last save is copied and the ledger's totals are written.
void CheckFinite(const LargeNumber& n, const std::string& what) {
    if (!std::isfinite(n.Mantissa())) throw std::runtime_error(what + " became " + n.ToString());
}

void CheckAmounts(scene::Game& game) {
    for (auto* value : game.assets().All<DoubleValue>()) CheckFinite(value->value(), "the value " + value->name());
    CheckFinite(Scripts::Ui::CreditsPerSecondUpdate::creditsPerSecondOverall, "the income per second");
    if (auto* fleet = Scripts::Controller::ShipUserController::Instance())
        for (auto* ship : fleet->All()) {
            const std::string name = "Ship_" + std::to_string(ship->getShip()->Id());
            CheckFinite(ship->RevenuePerSecond(), "the revenue of a " + name);
            CheckFinite(ship->UpgradePrice(), "the upgrade price of a " + name);
        }
}

// Reads the first manager only; 0 when the assets hold none.
int FightReached(scene::Game& game) {
    auto managers = game.assets().All<Scripts::Data::FightManager>();
    return managers.empty() ? 0 : managers.front()->getCurrent();
}

int BoostLeft() {
    auto* boost = Scripts::Bonus::MoneyBoost::Instance();
    return boost && boost->isActive() ? std::max(0, boost->Remaining()) : 0;
}

// Leaves `o` itself out: a root with two children, one of them with three of its own, gives 2 + 3
// = 5.
std::size_t CountBelow(const engine::GameObject& o) {
    std::size_t n = o.children().size();
    for (const auto& child : o.children()) n += CountBelow(*child);
    return n;
}

// The name becomes part of the milestone's key, so two types with one name would count as a single
// milestone.
const char* TypeName(Scripts::Data::Building::Type type) {
    using T = Scripts::Data::Building::Type;
    switch (type) {
        case T::Dock: return "Dock";
        case T::Fight: return "Fight";
        case T::Booster: return "Booster";
        case T::Shop: return "Shop";
        case T::Captains: return "Captains";
        case T::Artifacts: return "Artifacts";
    }
    return "?";
}

}  // namespace

std::int64_t ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // statm counts in pages: with pages of 4096 bytes, 1000 resident pages are 4000 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::size_t CountObjects(const scene::Game& game) {
    // The cast only gets at scene(); the walk below takes the root as const and changes nothing.
    return CountBelow(const_cast<scene::Game&>(game).scene().root());
}

BalanceReport::BalanceReport(const std::filesystem::path& dir, const std::string& strategy)
    : strategy_(strategy),
      run_(OpenReportFile(dir / "run.csv")),
      milestones_(OpenReportFile(dir / "milestones.csv")),
      ledger_(dir, strategy) {
    run_ << "strategy,minute,credits,income_per_s,docks,ships,levels,fight,munition,premium,boost_s,"
            "rss_kb,scene_objects,save_bytes\n";
    milestones_ << "strategy,milestone,minute,hours\n";
}

// Meant for one call a minute, since ledger_.Row closes the minute's bookings. The amounts are
// checked first, so a bad one leaves no row behind.
void BalanceReport::Sample(scene::Game& game, double seconds, const RunHealth& health) {
    CheckAmounts(game);
    auto* ports = Scripts::Controller::PortController::Instance();
    auto* fleet = Scripts::Controller::ShipUserController::Instance();
    std::string levels;
    // Levels are joined by spaces to stay in one CSV column, such as "3 7 1". Ports without a ship
    // are skipped, so a level's place does not tell its port.
    if (ports)
        for (auto* port : ports->ports)
            if (port->shipUser()) levels += (levels.empty() ? "" : " ") + std::to_string(port->shipUser()->level());
    // These twelve values must keep the order of the header's columns after strategy and minute.
    lastRow_ = fmt::format("{:.6g},{:.6g},{},{},{},{},{:.6g},{:.6g},{},{},{},{}", Value(game, "Credits"),
                           Scripts::Ui::CreditsPerSecondUpdate::creditsPerSecondOverall.ToDouble(),
                           ports ? ports->PurchasedCount() : 0, fleet ? fleet->All().size() : 0, levels,
                           FightReached(game), Value(game, "Munition"), Value(game, "Premium"), BoostLeft(),
                           health.residentKb, health.sceneObjects, health.saveBytes);
    run_ << fmt::format("{},{:.0f},{}\n", strategy_, seconds / 60, lastRow_);
    ledger_.Row(seconds, Value(game, "Credits"));
}

// Needs an earlier Sample, as lastRow_ is empty until then.
void BalanceReport::Repeat(double seconds) {
    run_ << fmt::format("{},{:.0f},{}\n", strategy_, seconds / 60, lastRow_);
    ledger_.Closed(seconds);
}

void BalanceReport::CheckMilestones(scene::Game& game, double seconds) {
    if (auto* ports = Scripts::Controller::PortController::Instance())
        for (auto* port : ports->ports)
            if (port->purchased()) Reached("dock " + std::to_string(port->Id()), seconds);
    for (auto* b : game.assets().All<Scripts::Data::Building>())
        if (b->bought) Reached(std::string("building ") + TypeName(b->type), seconds);
    // Only the current fight is seen: going from 3 to 5 between two calls records no "fight 4".
    Reached("fight " + std::to_string(FightReached(game)), seconds);
    if (auto* fleet = Scripts::Controller::ShipUserController::Instance())
        for (auto* ship : fleet->All()) Reached("ship Ship_" + std::to_string(ship->getShip()->Id()), seconds);
}

void BalanceReport::Reached(const std::string& what, double seconds) {
    // insert reports false for a key already in the set, so the first time stands and later calls
    // write nothing.
    if (!reached_.insert(what).second) return;
    milestones_ << fmt::format("{},{},{:.2f},{:.3f}\n", strategy_, what, seconds / 60, seconds / 3600);
    // Flushed at once, so a milestone is in the file even if the process dies later; at 5400
    // seconds its row ends in 90.00,1.500.
    milestones_.flush();
}

}  // namespace platform
