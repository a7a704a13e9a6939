#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/services/BillingService.h"

namespace Scripts::Objects {
class DoubleValue;
class GameEvent;
}  // namespace Scripts::Objects

namespace Scripts::Controller {

// The only code that talks to the billing service. A payment pays exactly once: its premium is
// added and saved first, and only then is the store told to finish it. A payment the store
// delivers again (a second delivery, or the game died before the store heard) is known by its
// identifier and only finished, and that too only once the identifier is on disk: a payment
// known in memory alone (saves failing) stays with the store for the next start.
class PaymentController : public Singleton<PaymentController> {
public:
    static constexpr const char* kClassName = "Scripts.Controller.PaymentController";
    using Callback = std::function<void(std::int32_t amount)>;
    using PaidTransactions = std::map<std::string, bool>;

    Objects::GameEvent* paymentProductsFetched = nullptr;
    Objects::DoubleValue* premium = nullptr;
    std::vector<engine::StoreProduct> products;
    Callback callback;

    // The premium a store identifier pays; 0 for any other.
    [[nodiscard]] static std::int32_t PremiumFor(const std::string& storeId);

    // The billing service every PaymentController uses, installed by the platform layer (or a
    // test) before the scene starts. Not owned. Without one nothing is ever bought.
    static void InstallService(engine::BillingService* service);
    [[nodiscard]] static engine::BillingService* service();

    void Awake() override;
    void Update() override;

    void Purchase(std::int32_t id, Callback onDone);
    [[nodiscard]] const engine::StoreProduct* Find(std::int32_t id) const;

    // The identifiers of the payments already paid (their own save key).
    [[nodiscard]] PaidTransactions Save() const { return paid_; }
    void Load(const PaidTransactions& data);
    [[nodiscard]] bool Paid(const std::string& transactionId) const { return paid_.count(transactionId) > 0; }

protected:
    void OnSingletonDestroy() override;

private:
    void Setup();
    void OnInitializeStoreComplete(const std::vector<engine::StoreProduct>& reported,
                                   const std::string& error);
    void OnTransactionStateChange(const std::vector<engine::StoreTransaction>& transactions);
    void Handle(const engine::StoreTransaction& transaction);
    void Pay(const engine::StoreTransaction& transaction);
    // Saves; true when the save reached the disk, with every paid identifier in it.
    bool SaveNow();
    [[nodiscard]] bool OnDisk(const std::string& transactionId) const { return onDisk_.count(transactionId) > 0; }
    static void LeavePending(const std::string& transactionId);

    PaidTransactions paid_;
    // The identifiers the save file holds: those of the last load and of the last save it made
    // that reached the disk.
    PaidTransactions onDisk_;
    // Payments wait here until the save has been read: only then is it known which are paid.
    std::vector<engine::StoreTransaction> waiting_;
    bool loaded_ = false;
    bool setUp_ = false;
};

}  // namespace Scripts::Controller
