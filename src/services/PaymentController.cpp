#include "services/PaymentController.h"

#include <fmt/format.h>

#include <utility>

#include "core/Autosave.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "engine/Log.h"

namespace Scripts::Controller {
namespace {
engine::BillingService* installedService = nullptr;
}  // namespace

std::int32_t PaymentController::PremiumFor(const std::string& storeId) {
    static const std::map<std::string, std::int32_t> amounts = {
        {"brontavo.package.s", 300},   {"brontavo.package.m", 800},    {"brontavo.package.l", 1700},
        {"brontavo.package.xl", 3600}, {"brontavo.package.xxl", 9500}, {"brontavo.package.xxxl", 20000},
    };
    auto it = amounts.find(storeId);
    return it == amounts.end() ? 0 : it->second;
}

void PaymentController::InstallService(engine::BillingService* service) {
    installedService = service;
}

engine::BillingService* PaymentController::service() {
    return installedService;
}

void PaymentController::Awake() {
    // Without an available service setUp_ stays false, and Purchase returns before it touches the
    // service.
    if (service() && service()->IsAvailable()) Setup();
}

void PaymentController::Setup() {
    setUp_ = true;
    // Both handlers are in place before InitializeStore, so nothing the store reports while
    // initializing is missed.
    service()->OnStoreInitialized([this](const auto& reported, const std::string& error) {
        OnInitializeStoreComplete(reported, error);
    });
    service()->OnTransactionsChanged(
        [this](const auto& transactions) { OnTransactionStateChange(transactions); });
    service()->InitializeStore();
}

void PaymentController::OnSingletonDestroy() {
    // The service outlives this scene (a relaunch keeps it): it must not call into a dead one.
    if (!setUp_ || !service()) return;
    service()->OnStoreInitialized(nullptr);
    service()->OnTransactionsChanged(nullptr);
}

void PaymentController::OnInitializeStoreComplete(const std::vector<engine::StoreProduct>& reported,
                                                  const std::string& error) {
    // On an error the product list keeps what it had and no event is raised.
    if (!error.empty()) {
        engine::Log::Error("Store initialization failed with error. Error: " + error);
        return;
    }
    products = reported;
    if (paymentProductsFetched) paymentProductsFetched->Rais();
}

// The store's appId is compared as text, so id 3 matches "3" but not "03". The pointer leads into
// products and must not be kept across a new product list.
const engine::StoreProduct* PaymentController::Find(std::int32_t id) const {
    const std::string appId = std::to_string(id);
    for (const auto& product : products)
        if (product.appId == appId) return &product;
    return nullptr;
}

void PaymentController::Purchase(std::int32_t id, Callback onDone) {
    callback = std::move(onDone);
    if (!setUp_) return;
    if (!service()->CanMakePayments()) {
        engine::Log::Error("!CanMakePayments()");
        return;
    }
    // The outcome comes through OnTransactionStateChange, not from here. An id without a product
    // buys nothing.
    if (const auto* product = Find(id)) service()->BuyProduct(*product);
}

void PaymentController::OnTransactionStateChange(const std::vector<engine::StoreTransaction>& transactions) {
    for (const auto& transaction : transactions) {
        // Before Load the paid record is empty, so a payment delivered again would look new and be
        // paid twice.
        if (loaded_)
            Handle(transaction);
        else
            waiting_.push_back(transaction);
    }
}

void PaymentController::Load(const PaidTransactions& data) {
    // What a load reads is what the file holds.
    paid_ = data;
    onDisk_ = data;
    loaded_ = true;
}

void PaymentController::Update() {
    // Taken up a frame after the load, once saves can run.
    if (!loaded_ || waiting_.empty()) return;
    // Moves the queue out and leaves it empty, so each waiting transaction is taken up once, in
    // order of arrival.
    auto transactions = std::exchange(waiting_, {});
    for (const auto& transaction : transactions) Handle(transaction);
}

void PaymentController::Handle(const engine::StoreTransaction& transaction) {
    switch (transaction.state) {
        case engine::TransactionState::Failed:
            // The player backing out of the store's sheet is no fault; a refused payment is the
            // store's answer, not the game's error.
            if (transaction.error == "UserCancelled")
                engine::Log::Debug("purchase of product " + transaction.appId + " cancelled in the store");
            else
                engine::Log::Warning(fmt::format("purchase of product {0} failed in the store: {1}",
                                                 transaction.appId, transaction.error));
            break;
        case engine::TransactionState::Purchased:
            Pay(transaction);
            break;
        default:
            break;
    }
}

void PaymentController::Pay(const engine::StoreTransaction& transaction) {
    if (Paid(transaction.id)) {
        // Known, but known from this run alone while saves fail: the file still says unpaid, and
        // a start that reads it must get the payment from the store again.
        if (OnDisk(transaction.id) || SaveNow()) {
            engine::Log::Info("[PaymentController] transaction " + transaction.id +
                              " was paid already; finishing it");
            service()->FinishTransaction(transaction.id);
        } else {
            LeavePending(transaction.id);
        }
        return;
    }
    const std::int32_t amount = PremiumFor(transaction.storeId);
    if (premium) premium->update(amount);
    paid_[transaction.id] = true;
    const bool saved = SaveNow();
    if (callback) callback(amount);
    // Unsaved, the payment stays with the store: should the game die now, the next start gets
    // it again and pays it then; should a later save keep it, that start only finishes it.
    if (saved)
        service()->FinishTransaction(transaction.id);
    else
        LeavePending(transaction.id);
}

bool PaymentController::SaveNow() {
    if (!Autosave::AfterPurchase()) return false;
    onDisk_ = paid_;
    return true;
}

void PaymentController::LeavePending(const std::string& transactionId) {
    engine::Log::Warning("[PaymentController] transaction " + transactionId + " not saved yet; left pending");
}

}  // namespace Scripts::Controller
