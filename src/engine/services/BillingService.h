#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One product the store sells.
struct StoreProduct {
    std::string appId;         // the game's own identifier ("1" ... "6")
    std::string storeId;       // the store's identifier ("brontavo.package.s" ...)
    std::string price;         // a decimal number with a dot ("1.99")
    std::string currencyCode;  // ISO 4217 ("EUR")
    std::string title;         // what the store's sheet names ("Premium pack S: 300 premium")
};

enum class TransactionState { Purchasing, Purchased, Failed, Restored, Deferred, Refunded };

// One payment as the store reports it. A purchased transaction stays pending, and is reported
// again at every start of the store, until the game finishes it.
struct StoreTransaction {
    std::string id;  // unique per payment; the same payment delivered again keeps it
    TransactionState state = TransactionState::Purchasing;
    std::string appId;
    std::string storeId;
    std::string error;
};

// An in-app billing service, as the platform offers it. The desktop build plugs in a simulated
// store, tests a fake with controllable outcomes. Notifications arrive on the main thread.
class BillingService {
public:
    using StoreInitialized =
        std::function<void(const std::vector<StoreProduct>& products, const std::string& error)>;
    using TransactionsChanged = std::function<void(const std::vector<StoreTransaction>& transactions)>;

    virtual ~BillingService() = default;

    [[nodiscard]] virtual bool IsAvailable() const = 0;
    // The handlers stay until replaced; a scene going away installs empty ones.
    virtual void OnStoreInitialized(StoreInitialized handler) = 0;
    virtual void OnTransactionsChanged(TransactionsChanged handler) = 0;
    // Answers through OnStoreInitialized, then reports every transaction still pending.
    virtual void InitializeStore() = 0;
    [[nodiscard]] virtual bool CanMakePayments() const = 0;
    // Asks the player to pay for one unit of the product (the store's own dialog).
    virtual void BuyProduct(const StoreProduct& product) = 0;
    // The game has taken what the payment gave: the store forgets the transaction.
    virtual void FinishTransaction(const std::string& transactionId) = 0;
};

}  // namespace engine
