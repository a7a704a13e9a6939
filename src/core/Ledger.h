#pragma once
#include <functional>

#include "core/LargeNumber.h"

namespace Scripts::Objects {

// Where credits come from and what they are spent on. Every place that adds credits to the
// wallet or takes them out books the amount here as well; nothing in the game listens, the
// balance run's report does (its income ledger), and it checks that the wallet moved by exactly
// what was booked, so a credit that skips the book shows up there.
class Ledger {
public:
    enum class Entry {
        // credits
        Sailing,         // a ship's loop
        MoneyVideo,      // thirty minutes of income for a video
        MoneyDrop,       // the drop tapped on the map
        Offline,         // the welcome back
        OfflineDoubled,  // its video's second payment
        VideoSeconds,    // the income of the seconds a video paused the game
        Pack,            // a credit pack bought with premium
        // spends
        Dock,
        Building,
        Upgrade,
    };
    static constexpr int kEntries = static_cast<int>(Entry::Upgrade) + 1;

    using Listener = std::function<void(Entry, const LargeNumber&)>;
    // One listener at most (the balance run); an empty one stops listening.
    static void Listen(Listener listener);
    // `amount` is what the wallet gains or loses, a positive number either way.
    static void Book(Entry entry, const LargeNumber& amount);
    [[nodiscard]] static const char* Name(Entry entry);
    [[nodiscard]] static bool IsSpend(Entry entry) { return entry >= Entry::Dock; }
};

}  // namespace Scripts::Objects
