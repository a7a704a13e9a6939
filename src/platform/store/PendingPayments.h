#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/SaveStore.h"
#include "engine/services/BillingService.h"

namespace platform {

// The store's payments that were paid and not yet finished, kept in a small file in the save
// folder: a phone's store redelivers such a payment at the next launch even when the app died
// between "paid" and "finished", and so does the desktop's simulated store. Written atomically,
// as the save is; a file it cannot read is reported and set aside, never fatal.
class PendingPayments {
public:
    static constexpr const char* kFileName = "StorePending.json";

    // Without a folder nothing is kept past the program (tests of other things, the tree dump).
    explicit PendingPayments(std::filesystem::path directory);

    // What the file holds; the products name the game's identifier of each store identifier.
    [[nodiscard]] std::map<std::string, engine::StoreTransaction> Load(
        const std::vector<engine::StoreProduct>& products);
    // Writes exactly these payments; none left removes the file.
    void Keep(const std::map<std::string, engine::StoreTransaction>& pending);

    [[nodiscard]] std::filesystem::path FilePath() const;

private:
    void SetAside(const engine::SaveStoreError& problem);
    void Remove();

    std::filesystem::path directory_;
    engine::SaveStore file_;
};

}  // namespace platform
