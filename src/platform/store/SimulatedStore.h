#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/services/BillingService.h"
#include "platform/store/PendingPayments.h"
#include "platform/store/SimulatedStoreConfig.h"

namespace platform {

class SimulatedStoreDialog;

// The billing service of the desktop build. It sells the products of its configuration, asks
// for every payment in its own dialog and says there what came of it; a paid transaction stays
// pending, and is reported again at every start of the store, until the game finishes it.
//
// It outlives the scenes it serves (a restart keeps it, as the phone's store outlives the app),
// and the pending payments outlive the program in the save folder, so a crash loses none.
class SimulatedStore final : public engine::BillingService {
public:
    using Config = SimulatedStoreConfig;
    static constexpr const char* kDialogName = "StoreDialog";

    explicit SimulatedStore(Config config);
    ~SimulatedStore() override;
    SimulatedStore(const SimulatedStore&) = delete;
    SimulatedStore& operator=(const SimulatedStore&) = delete;

    [[nodiscard]] bool IsAvailable() const override { return true; }
    void OnStoreInitialized(StoreInitialized handler) override { initialized_ = std::move(handler); }
    void OnTransactionsChanged(TransactionsChanged handler) override { changed_ = std::move(handler); }
    void InitializeStore() override;
    [[nodiscard]] bool CanMakePayments() const override { return true; }
    void BuyProduct(const engine::StoreProduct& product) override;
    void FinishTransaction(const std::string& transactionId) override;

    [[nodiscard]] const std::map<std::string, engine::StoreTransaction>& pending() const { return pending_; }
    // Reads the unfinished payments from the folder again, as the store of the next start does
    // (InitializeStore then hands them over); what it held in memory is replaced.
    void ReadPending() { pending_ = kept_.Load(config_.products); }
    [[nodiscard]] bool dialogOpen() const;

    // The dialog's buttons.
    void PressBuy();
    void PressCancel();
    void PressOk();

private:
    [[nodiscard]] PurchaseOutcome NextOutcome();
    [[nodiscard]] engine::StoreTransaction NewTransaction(engine::TransactionState state,
                                                          std::string error) const;
    void Report(const engine::StoreTransaction& transaction);
    void Answer(const std::string& message);

    Config config_;
    StoreInitialized initialized_;
    TransactionsChanged changed_;
    PendingPayments kept_;
    std::map<std::string, engine::StoreTransaction> pending_;
    std::set<std::string> finishLost_;
    engine::StoreProduct buying_;
    std::unique_ptr<SimulatedStoreDialog> dialog_;
    std::string session_;  // makes identifiers unique across launches of the program
    mutable unsigned counter_ = 0;
};

}  // namespace platform
