#include "platform/store/PendingPayments.h"

#include "engine/Log.h"

namespace platform {
namespace {

// The first match wins. A store identifier no longer sold gives an empty text, and Load still
// returns that payment.
std::string AppIdOf(const std::string& storeId, const std::vector<engine::StoreProduct>& products) {
    for (const auto& product : products)
        if (product.storeId == storeId) return product.appId;
    return {};
}

}  // namespace

// file_ is built from directory_, so directory_ must stay declared before it.
PendingPayments::PendingPayments(std::filesystem::path directory)
    : directory_(std::move(directory)), file_(directory_, kFileName) {}

std::filesystem::path PendingPayments::FilePath() const {
    return file_.FilePath();
}

std::map<std::string, engine::StoreTransaction> PendingPayments::Load(
    const std::vector<engine::StoreProduct>& products) {
    std::map<std::string, engine::StoreTransaction> pending;
    if (directory_.empty()) return pending;
    try {
        file_.Read();
    } catch (const engine::SaveStoreError& problem) {
        SetAside(problem);
        return pending;
    }
    // Each entry: the payment's identifier, holding the store identifier of what was paid. An
    // entry of another type is damage: the file is set aside (kept for a look), and every entry
    // that reads is kept and delivered, so one bad entry never costs the player a paid package.
    bool damaged = false;
    for (const std::string& id : file_.Keys()) {
        std::string storeId;
        try {
            storeId = file_.GetString(id);
        } catch (const std::exception& problem) {
            engine::Log::Warning("[SimulatedStore] " + FilePath().string() + ": " + problem.what());
            damaged = true;
            continue;
        }
        if (storeId.empty()) {
            engine::Log::Warning("[SimulatedStore] " + FilePath().string() + ": payment '" + id +
                                 "' names no product; left out");
            continue;
        }
        pending[id] = {id, engine::TransactionState::Purchased, AppIdOf(storeId, products), storeId, ""};
    }
    if (damaged) {
        SetAside(engine::SaveStoreError(FilePath().string() + " holds an entry that is no payment"));
        Keep(pending);
    }
    return pending;
}

void PendingPayments::Keep(const std::map<std::string, engine::StoreTransaction>& pending) {
    if (directory_.empty()) return;
    if (pending.empty()) return Remove();
    // Drops what an earlier Load or Keep left in file_: if A and B were kept and B is finished, B
    // would otherwise be written again.
    file_.Clear();
    for (const auto& [id, transaction] : pending) file_.SetString(id, transaction.storeId);
    try {
        file_.Write();
    } catch (const engine::SaveStoreError& problem) {
        // The payment still waits in memory and is finished this run; only a crash would lose it.
        engine::Log::Warning("[SimulatedStore] cannot keep the unfinished payments: " + std::string(problem.what()));
    }
    // Only the file itself is ever read back; an older copy would hand out finished payments.
    std::error_code ignored;
    std::filesystem::remove(file_.BackupPath(), ignored);
}

void PendingPayments::SetAside(const engine::SaveStoreError& problem) {
    engine::Log::Warning("[SimulatedStore] the unfinished payments could not be read, set aside: " +
                         std::string(problem.what()));
    try {
        (void)file_.Quarantine();
    } catch (const engine::SaveStoreError& stuck) {
        engine::Log::Warning("[SimulatedStore] " + std::string(stuck.what()));
    }
}

void PendingPayments::Remove() {
    std::error_code ignored;
    std::filesystem::remove(FilePath(), ignored);
    // The backup goes too, or a finished payment would survive in it. A file that does not exist
    // is no error here.
    std::filesystem::remove(file_.BackupPath(), ignored);
}

}  // namespace platform
