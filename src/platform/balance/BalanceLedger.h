#pragma once
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Ledger.h"

namespace platform {

// A file of the report, written afresh; throws std::runtime_error naming a file it cannot write.
std::ofstream OpenReportFile(const std::filesystem::path& file);

// The balance run's income ledger, DIR/ledger.csv: one row a simulated minute with the credits
// booked in it by source and the credits spent by kind, and `unbooked`, what the wallet moved by
// beyond what was booked (a credit or spend that skipped the book; rounding through the save at
// a launch), and `open`, 1 for a minute the game ran, 0 for one it was closed (the time away of a
// session player). DIR/ledger_total.csv holds each entry's sum over the run and its share of all
// credits (of all spends for a spend). It listens to the game's ledger while it lives.
class BalanceLedger {
public:
    using Entry = Scripts::Objects::Ledger::Entry;
    static constexpr int kEntries = Scripts::Objects::Ledger::kEntries;

    // Throws std::runtime_error naming the file it cannot write.
    BalanceLedger(const std::filesystem::path& dir, std::string strategy);
    ~BalanceLedger();
    BalanceLedger(const BalanceLedger&) = delete;
    BalanceLedger& operator=(const BalanceLedger&) = delete;

    // The minute ending at `seconds`, the wallet then holding `credits`.
    void Row(double seconds, double credits);
    // A minute while the game is closed: nothing booked.
    void Closed(double seconds);
    // Writes ledger_total.csv.
    void Finish() const;

    [[nodiscard]] double total(Entry entry) const { return totals_[static_cast<int>(entry)]; }
    [[nodiscard]] double unbooked() const { return unbookedTotal_; }

private:
    void Book(Entry entry, double amount);

    std::filesystem::path dir_;
    std::string strategy_;
    std::ofstream out_;
    std::array<double, kEntries> minute_{};
    std::array<double, kEntries> totals_{};
    double credits_ = 0;  // the wallet at the last row
    bool started_ = false;
    double unbookedTotal_ = 0;
};

}  // namespace platform
