#pragma once
#include <deque>
#include <filesystem>
#include <vector>

#include "engine/services/BillingService.h"

namespace platform {

// What the store does when the player presses Buy in its dialog.
enum class PurchaseOutcome {
    Succeed,
    Fail,          // the payment is declined
    Cancel,        // the player backs out in the store's payment sheet
    DeliverTwice,  // the store reports the same payment two times
    FinishLost,    // the game's "finished" never reaches the store (the game died just after saving)
};

struct SimulatedStoreConfig {
    std::vector<engine::StoreProduct> products;
    // The outcomes of the next purchases, in order; once used up every purchase succeeds.
    std::deque<PurchaseOutcome> outcomes;
    // Where the payments paid and not yet finished are kept across launches (the save folder);
    // empty keeps them in memory only.
    std::filesystem::path pendingDir;
};

// Reads the products of the store's configuration file (assets/Store/Products.json); a file
// that is no list of products throws std::runtime_error naming the file and the field.
std::vector<engine::StoreProduct> LoadStoreProducts(const std::filesystem::path& file);
// "succeed", "fail", "cancel", "twice", "finish-lost"; anything else throws std::invalid_argument.
PurchaseOutcome ParsePurchaseOutcome(const std::string& text);

}  // namespace platform
