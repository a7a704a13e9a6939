/*
 * Splits the wallet's movement into named entries and a remainder. Bookings arrive through the
 * listener set in the constructor and pile up in minute_. Row writes that pile as a CSV line, adds
 * it to totals_ and empties it; Finish reads only the totals, so it belongs after the last Row.
 */
#include "platform/balance/BalanceLedger.h"

#include <fmt/format.h>

#include <stdexcept>

namespace platform {
namespace {

using Scripts::Objects::Ledger;

Ledger::Entry EntryAt(int i) {
    return static_cast<Ledger::Entry>(i);
}

}  // namespace

std::ofstream OpenReportFile(const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) throw std::runtime_error("cannot write '" + file.string() + "'");
    return out;
}

BalanceLedger::BalanceLedger(const std::filesystem::path& dir, std::string strategy)
    : dir_(dir), strategy_(std::move(strategy)), out_(OpenReportFile(dir / "ledger.csv")) {
    out_ << "strategy,minute";
    for (int i = 0; i < kEntries; ++i) out_ << ',' << Ledger::Name(EntryAt(i));
    out_ << ",unbooked,open\n";
    // Set last, once out_ is open: had the open thrown, no destructor would run to take back a
    // listener holding `this`.
    Ledger::Listen([this](Entry entry, const LargeNumber& amount) { Book(entry, amount.ToDouble()); });
}

BalanceLedger::~BalanceLedger() {
    Ledger::Listen({});
}

void BalanceLedger::Book(Entry entry, double amount) {
    minute_[static_cast<int>(entry)] += amount;
}

void BalanceLedger::Row(double seconds, double credits) {
    double booked = 0;
    // Spends are subtracted: a wallet going from 100 to 150 with 80 credited and 20 spent has 60
    // booked, which leaves -10 unbooked.
    for (int i = 0; i < kEntries; ++i) booked += Ledger::IsSpend(EntryAt(i)) ? -minute_[i] : minute_[i];
    // The first row's wallet had the starting credits before anything was booked.
    const double unbooked = started_ ? credits - credits_ - booked : 0;
    started_ = true;
    credits_ = credits;
    unbookedTotal_ += unbooked;
    out_ << fmt::format("{},{:.0f}", strategy_, seconds / 60);
    for (int i = 0; i < kEntries; ++i) {
        out_ << fmt::format(",{:.6g}", minute_[i]);
        totals_[i] += minute_[i];
        minute_[i] = 0;
    }
    out_ << fmt::format(",{:.6g},1\n", unbooked);
}

// Leaves minute_ and credits_ alone, so whatever is booked or moved during the time away counts in
// the next Row.
void BalanceLedger::Closed(double seconds) {
    out_ << fmt::format("{},{:.0f}", strategy_, seconds / 60);
    for (int i = 0; i < kEntries; ++i) out_ << ",0";
    out_ << ",0,0\n";
}

void BalanceLedger::Finish() const {
    auto out = OpenReportFile(dir_ / "ledger_total.csv");
    double credited = 0, spent = 0;
    for (int i = 0; i < kEntries; ++i) (Ledger::IsSpend(EntryAt(i)) ? spent : credited) += totals_[i];
    out << "strategy,entry,kind,total,share\n";
    for (int i = 0; i < kEntries; ++i) {
        const bool spend = Ledger::IsSpend(EntryAt(i));
        const double whole = spend ? spent : credited;
        out << fmt::format("{},{},{},{:.6g},{:.4f}\n", strategy_, Ledger::Name(EntryAt(i)),
                           spend ? "spend" : "credit", totals_[i], whole > 0 ? totals_[i] / whole : 0.0);
    }
    // The share is taken of the booked credits, which do not include this sum.
    out << fmt::format("{},unbooked,credit,{:.6g},{:.4f}\n", strategy_, unbookedTotal_,
                       credited > 0 ? unbookedTotal_ / credited : 0.0);
}

}  // namespace platform
