#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/balance/BalanceLedger.h"

namespace scene {
class Game;
}

namespace platform {

// What the machine shows of the run beside the game's own state (the soak watches these).
struct RunHealth {
    std::int64_t residentKb = 0;
    std::size_t sceneObjects = 0;
    std::uintmax_t saveBytes = 0;
};

// The balance run's report: DIR/run.csv, one row per simulated minute, DIR/milestones.csv,
// the simulated time each dock, building, fight and ship kind was first reached, and the income
// ledger (BalanceLedger).
class BalanceReport {
public:
    // Throws std::runtime_error naming the file it cannot write.
    BalanceReport(const std::filesystem::path& dir, const std::string& strategy);

    // One row of run.csv. Throws std::runtime_error when an amount of the game is NaN or
    // infinite, naming it.
    void Sample(scene::Game& game, double seconds, const RunHealth& health);
    // The last row again at a later minute: the game as it was left, while it is closed.
    void Repeat(double seconds);
    // Records what was reached since the last call.
    void CheckMilestones(scene::Game& game, double seconds);
    [[nodiscard]] std::size_t milestones() const { return reached_.size(); }
    [[nodiscard]] const BalanceLedger& ledger() const { return ledger_; }
    // The ledger's sums over the run (ledger_total.csv).
    void Finish() const { ledger_.Finish(); }

private:
    void Reached(const std::string& what, double seconds);

    std::string strategy_;
    std::ofstream run_;
    std::ofstream milestones_;
    std::set<std::string> reached_;
    std::string lastRow_;  // the last row after its minute
    BalanceLedger ledger_;
};

// Resident memory of this process, from /proc (0 where there is none).
std::int64_t ResidentKb();
// Objects in the scene tree, the root's children and below.
std::size_t CountObjects(const scene::Game& game);

}  // namespace platform
