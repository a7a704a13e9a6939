/*
 * Hands each booked amount straight to one replaceable listener and keeps no totals itself; with
 * no listener set, a booking does nothing.
 */
#include "core/Ledger.h"

namespace Scripts::Objects {
namespace {
// Built on the first call, so a Listen or Book during another file's static initialisation still
// finds a constructed slot.
Ledger::Listener& Current() {
    static Ledger::Listener listener;
    return listener;
}
}  // namespace

void Ledger::Listen(Listener listener) {
    Current() = std::move(listener);
}

void Ledger::Book(Entry entry, const LargeNumber& amount) {
    if (const auto& listener = Current()) listener(entry, amount);
}

const char* Ledger::Name(Entry entry) {
    switch (entry) {
        case Entry::Sailing:
            return "sailing";
        case Entry::MoneyVideo:
            return "money_video";
        case Entry::MoneyDrop:
            return "money_drop";
        case Entry::Offline:
            return "offline";
        case Entry::OfflineDoubled:
            return "offline_doubled";
        case Entry::VideoSeconds:
            return "video_seconds";
        case Entry::Pack:
            return "pack";
        case Entry::Dock:
            return "dock";
        case Entry::Building:
            return "building";
        case Entry::Upgrade:
            return "upgrade";
    }
    // Reached only by a value outside the enumerators, such as kEntries cast to Entry.
    return "?";
}

}  // namespace Scripts::Objects
