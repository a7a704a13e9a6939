/*
 * Plays a payment store inside the program: BuyProduct opens a dialog, the button pressed there
 * becomes a transaction, and Report passes it to the registered listener. A paid transaction
 * enters pending_ and is handed to kept_ before it is reported, and FinishTransaction takes it out
 * of both. Set the handlers before InitializeStore, because a report without a listener is
 * dropped.
 */
#include "platform/store/SimulatedStore.h"

#include <fmt/format.h>

#include <random>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/store/SimulatedStoreDialog.h"

namespace platform {

// Members initialise in declaration order, and kept_ reads config_ while pending_ reads both, so
// that order must stay.
SimulatedStore::SimulatedStore(Config config)
    : config_(std::move(config)), kept_(config_.pendingDir), pending_(kept_.Load(config_.products)) {
    std::random_device random;
    // counter_ restarts with the program; without this 16-digit tag a new payment could take the
    // identifier of one still kept from an earlier run.
    session_ = fmt::format("{:08x}{:08x}", random(), random());
}

SimulatedStore::~SimulatedStore() = default;

void SimulatedStore::InitializeStore() {
    if (initialized_) initialized_(config_.products, "");
    // Paid and never finished: a phone's store hands these over again at every start.
    // Over a copy: a payment finished at once by its listener leaves pending_ as it is reported.
    const auto pending = pending_;
    for (const auto& [id, transaction] : pending) Report(transaction);
}

bool SimulatedStore::dialogOpen() const {
    return dialog_ && dialog_->alive();
}

void SimulatedStore::BuyProduct(const engine::StoreProduct& product) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene || dialogOpen()) return;
    buying_ = product;
    dialog_ = std::make_unique<SimulatedStoreDialog>(
        *scene, product.title.empty() ? product.storeId : product.title, product.price + " " + product.currencyCode,
        SimulatedStoreDialog::Actions{[this] { PressBuy(); }, [this] { PressCancel(); },
                                      [this] { PressOk(); }});
}

PurchaseOutcome SimulatedStore::NextOutcome() {
    if (config_.outcomes.empty()) return PurchaseOutcome::Succeed;
    PurchaseOutcome next = config_.outcomes.front();
    config_.outcomes.pop_front();
    return next;
}

engine::StoreTransaction SimulatedStore::NewTransaction(engine::TransactionState state,
                                                        std::string error) const {
    // The first identifier of a session ends in -1, and failed transactions use up numbers too.
    return {fmt::format("sim-{}-{}", session_, ++counter_), state, buying_.appId, buying_.storeId,
            std::move(error)};
}

void SimulatedStore::PressBuy() {
    if (!dialogOpen()) return;
    // Taken only once the dialog is known to be open, so a stray press uses up no outcome.
    const PurchaseOutcome outcome = NextOutcome();
    if (outcome == PurchaseOutcome::Cancel) {
        PressCancel();
        return;
    }
    if (outcome == PurchaseOutcome::Fail) {
        Answer("Payment failed: the card was declined. You were not charged.");
        Report(NewTransaction(engine::TransactionState::Failed, "PaymentDeclined"));
        return;
    }
    const auto transaction = NewTransaction(engine::TransactionState::Purchased, "");
    pending_[transaction.id] = transaction;
    // On disk before the game hears of it: from here on a crash must not lose the payment.
    kept_.Keep(pending_);
    // Marked before Report, since the listener may finish the payment inside that call.
    if (outcome == PurchaseOutcome::FinishLost) finishLost_.insert(transaction.id);
    Answer("Purchase complete. Thank you!");
    Report(transaction);
    // Sends the local copy, so it goes out even if the listener already finished the payment.
    if (outcome == PurchaseOutcome::DeliverTwice) Report(transaction);
}

void SimulatedStore::PressCancel() {
    if (!dialogOpen()) return;
    Answer("Purchase cancelled. You were not charged.");
    Report(NewTransaction(engine::TransactionState::Failed, "UserCancelled"));
}

void SimulatedStore::PressOk() {
    dialog_.reset();
}

void SimulatedStore::Answer(const std::string& message) {
    if (dialog_) dialog_->ShowResult(message);
}

void SimulatedStore::Report(const engine::StoreTransaction& transaction) {
    if (changed_) changed_({transaction});
}

void SimulatedStore::FinishTransaction(const std::string& transactionId) {
    // The first finish spends the mark and leaves the payment pending; a second one goes through.
    if (finishLost_.erase(transactionId) > 0) {
        engine::Log::Info("[SimulatedStore] the finish of " + transactionId + " was lost");
        return;
    }
    if (pending_.erase(transactionId) > 0) kept_.Keep(pending_);
}

}  // namespace platform
