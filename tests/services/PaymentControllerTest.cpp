/*
 * Drives PaymentController against a store and a save that the test controls by hand. A test makes
 * the controller, asks for a product, hands in the store's answer with Deliver, and compares the
 * premium balance, the callback's amounts and the identifiers finished. The central rule is an
 * order: pay, save, and finish with the store once the save has succeeded, because an unfinished
 * payment can be delivered again. Payments are handled after Load has supplied the identifiers
 * already paid, so each test loads the controller, mostly through Make.
 */
#include <gtest/gtest.h>

#include "../core/ResetSingletons.h"
#include "core/Autosave.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "engine/AssetRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/PaymentController.h"

namespace {

using engine::StoreTransaction;
using engine::TransactionState;
using Scripts::Controller::Autosave;
using Scripts::Controller::PaymentController;

// A store whose answers the test gives by hand.
class FakeBilling final : public engine::BillingService {
public:
    bool available = true;
    bool canPay = true;
    // The store offers both, but the controller knows an amount for the first alone: 9500 premium
    // for the XXL pack, 0 for the other.
    std::vector<engine::StoreProduct> products{{"5", "brontavo.package.xxl", "19.99", "EUR", "Premium pack XXL"},
                                               {"7", "brontavo.package.unknown", "1.00", "EUR", ""}};
    // Product ids asked for and transaction ids finished, in call order with repeats kept, so
    // finishing twice shows as two entries.
    std::vector<std::string> bought, finished;
    StoreInitialized initialized;
    TransactionsChanged changed;

    [[nodiscard]] bool IsAvailable() const override { return available; }
    void OnStoreInitialized(StoreInitialized h) override { initialized = std::move(h); }
    void OnTransactionsChanged(TransactionsChanged h) override { changed = std::move(h); }
    void InitializeStore() override {
        // Answers inside the call, with an empty error text for success. A handler must be
        // registered before this runs to receive the products.
        if (initialized) initialized(products, "");
    }
    [[nodiscard]] bool CanMakePayments() const override { return canPay; }
    void BuyProduct(const engine::StoreProduct& p) override { bought.push_back(p.appId); }
    void FinishTransaction(const std::string& id) override { finished.push_back(id); }

    // Hands over a batch of one. The handler is called unchecked, so a controller must have
    // registered with the store first.
    void Deliver(const StoreTransaction& t) { changed({t}); }
};

// Counts each attempt to save and, on success, notes the balance at that moment. This tells a save
// made after the premium was added from one made too early.
class FakeSaver final : public Autosave::Saver {
public:
    bool reachesDisk = true;
    int saves = 0;
    // Stays -1 until a save succeeds, which a balance of 0 could not show.
    double premiumSaved = -1;
    Scripts::Objects::DoubleValue* premium = nullptr;
    bool SaveAfterPurchase() override {
        ++saves;
        if (reachesDisk && premium) premiumSaved = premium->value().ToDouble();
        return reachesDisk;
    }
};

// The transaction names product 5 even when another storeId is passed.
StoreTransaction Paid(std::string id, std::string storeId = "brontavo.package.xxl") {
    return {std::move(id), TransactionState::Purchased, "5", std::move(storeId), ""};
}

class PaymentControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetSingletons<PaymentController>();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        engine::Log::SetEcho(false);
        premium = &assets.Add<Scripts::Objects::DoubleValue>("Premium");
        fetched = &assets.Add<Scripts::Objects::GameEvent>("paymentProductsFetched");
        saver.premium = premium;
        Autosave::Install(&saver);
        // Installed before a test makes its controller, because the store's availability and
        // products are taken up as the controller starts.
        PaymentController::InstallService(&store);
    }
    void TearDown() override {
        // Members are destroyed after this in reverse order of declaration, so saver and store go
        // before the scene that holds the controller. Withdrawing them here keeps the installed
        // pointers from outliving them.
        PaymentController::InstallService(nullptr);
        Autosave::Uninstall(&saver);
        engine::AssetRegistry::Install(nullptr);
        engine::Scene::SetCurrent(nullptr);
    }
    // The controller as the scene makes it, with the save read (paid: what it held).
    PaymentController& Make(const PaymentController::PaidTransactions& paid = {}) {
        auto& object = scene.CreateObject("PaymentController");
        object.SetActive(false);  // wired before it wakes, as the layout does
        auto& c = object.AddComponent<PaymentController>();
        c.premium = premium;
        c.paymentProductsFetched = fetched;
        object.SetActive(true);
        // The controller gets a frame to start before the paid list arrives, the same order as a
        // payment that has to wait for the load.
        scene.Frame(0.016f);
        c.Load(paid);
        return c;
    }
    [[nodiscard]] double Premium() const { return premium->value().ToDouble(); }
    // Buys the XXL pack and has the store deliver its payment twice; checks it was paid once.
    void BuyAndDeliverTwice(PaymentController& c) {
        // Both deliveries carry the identifier t1, which is what marks the second as a repeat.
        // Paying again would give 19000 and two rewards.
        c.Purchase(5, [this](int) { ++rewards; });
        store.Deliver(Paid("t1"));
        store.Deliver(Paid("t1"));
        EXPECT_EQ(Premium(), 9500);
        EXPECT_EQ(rewards, 1);
    }

    int rewards = 0;  // calls of the purchase's reward
    engine::AssetRegistry assets;
    engine::Scene scene;
    FakeBilling store;
    FakeSaver saver;
    Scripts::Objects::DoubleValue* premium = nullptr;
    Scripts::Objects::GameEvent* fetched = nullptr;
};

TEST_F(PaymentControllerTest, APurchasePaysTheStoreAmountSavesAndOnlyThenFinishes) {
    PaymentController& c = Make();
    EXPECT_EQ(fetched->raiseCount(), 1);
    std::vector<int> calls;
    // The check sits inside the callback because afterwards the transaction is finished and the
    // order could no longer be seen.
    c.Purchase(5, [&](int amount) {
        calls.push_back(amount);
        EXPECT_TRUE(store.finished.empty()) << "finished before the game had taken it";
    });
    ASSERT_EQ(store.bought, std::vector<std::string>{"5"});
    store.Deliver(Paid("t1"));
    EXPECT_EQ(Premium(), 9500);
    EXPECT_EQ(saver.premiumSaved, 9500) << "saved with the premium in it";
    EXPECT_EQ(calls, std::vector<int>{9500});
    EXPECT_EQ(store.finished, std::vector<std::string>{"t1"});
    EXPECT_TRUE(c.Paid("t1"));
    // The identifier has to be in the saved data too, or the next start would not recognise the
    // payment.
    EXPECT_EQ(c.Save().count("t1"), 1u);
}

// The repeat is finished as well, hence t1 twice: the payment is already on disk, so the store has
// no reason to keep it.
TEST_F(PaymentControllerTest, ADeliveryAgainIsOnlyFinished) {
    BuyAndDeliverTwice(Make());
    EXPECT_EQ(store.finished, (std::vector<std::string>{"t1", "t1"}));
}

// No Purchase is made here; the list given to Load is enough to recognise t1.
TEST_F(PaymentControllerTest, APaymentKnownFromTheSaveIsNotPaidAgainAfterARestart) {
    Make({{"t1", true}});
    store.Deliver(Paid("t1"));
    EXPECT_EQ(Premium(), 0);
    EXPECT_EQ(store.finished, std::vector<std::string>{"t1"});
}

TEST_F(PaymentControllerTest, AnUnsavedPaymentStaysWithTheStoreAndIsPaidOnceAfterTheLoss) {
    saver.reachesDisk = false;
    Make().Purchase(5, nullptr);
    store.Deliver(Paid("t1"));
    EXPECT_EQ(Premium(), 9500);
    EXPECT_TRUE(store.finished.empty());
    // The game dies; the next start reads the old save (no premium, no paid identifiers).
    scene.Destroy(*scene.Find("PaymentController"));
    scene.Frame(0.016f);
    testing_support::ResetSingletons<PaymentController>();
    engine::Scene::SetCurrent(&scene);
    // The balance asset outlives the controller, so it is put back by hand to what the old save
    // held. Without this the second payment would bring it to 19000.
    premium->Load(LargeNumber(0));
    saver.reachesDisk = true;
    // Loaded with an empty paid list, since the failed save never recorded t1.
    Make();
    store.Deliver(Paid("t1"));
    EXPECT_EQ(Premium(), 9500);
    EXPECT_EQ(store.finished, std::vector<std::string>{"t1"});
}

// Being paid in memory and being paid on disk are separate states. Deliveries one and two each try
// a save and fail, the third succeeds, and the fourth needs none, so saves stops at 3.
TEST_F(PaymentControllerTest, ADeliveryAgainIsFinishedOnlyOnceThePaymentIsOnDisk) {
    saver.reachesDisk = false;
    // Known in memory after the first delivery, but the file still says unpaid: the store keeps it.
    BuyAndDeliverTwice(Make());
    EXPECT_TRUE(store.finished.empty());
    EXPECT_EQ(saver.saves, 2) << "the second delivery tried to save it";
    // The disk works again: the next delivery saves it and only then finishes it.
    saver.reachesDisk = true;
    store.Deliver(Paid("t1"));
    EXPECT_EQ(Premium(), 9500);
    EXPECT_EQ(saver.premiumSaved, 9500);
    EXPECT_EQ(store.finished, std::vector<std::string>{"t1"});
    // From here on it is on disk: a further delivery is finished without another save.
    store.Deliver(Paid("t1"));
    EXPECT_EQ(saver.saves, 3);
    EXPECT_EQ(store.finished, (std::vector<std::string>{"t1", "t1"}));
}

TEST_F(PaymentControllerTest, PaymentsBeforeTheLoadWaitForItAndItsPaidList) {
    // Made by hand because Make would call Load at once, and the gap before it is what is tested.
    auto& c = scene.CreateObject("PaymentController").AddComponent<PaymentController>();
    c.premium = premium;
    scene.Frame(0.016f);
    store.Deliver(Paid("old"));
    store.Deliver(Paid("new"));
    EXPECT_EQ(Premium(), 0) << "the save is not read yet";
    c.Load({{"old", true}});
    // After the load the waiting payments are worked through in the order they came: "old" is on
    // the list and is just finished, "new" adds 9500.
    scene.Frame(0.016f);
    EXPECT_EQ(Premium(), 9500);
    EXPECT_EQ(store.finished, (std::vector<std::string>{"old", "new"}));
}

// The callback gets the amount paid, here 0, so the caller still learns that the request has
// ended.
TEST_F(PaymentControllerTest, AnUnknownPackagePaysNothingButStillCallsBack) {
    PaymentController& c = Make();
    std::vector<int> calls;
    c.Purchase(7, [&](int amount) { calls.push_back(amount); });
    store.Deliver(Paid("t1", "brontavo.package.unknown"));
    EXPECT_EQ(Premium(), 0);
    EXPECT_EQ(calls, std::vector<int>{0});
}

// There is one place for a callback, and the second request replaces the first before any payment
// arrives.
TEST_F(PaymentControllerTest, TheLatestRequestsCallbackAnswersEither) {
    PaymentController& c = Make();
    std::vector<char> calls;
    c.Purchase(5, [&](int) { calls.push_back('a'); });
    c.Purchase(5, [&](int) { calls.push_back('b'); });
    store.Deliver(Paid("t1"));
    EXPECT_EQ(calls, std::vector<char>{'b'});
}

// Of the states tried here none reaches the save. The callback stays silent too, unlike for an
// unknown package, which answers with 0.
TEST_F(PaymentControllerTest, AFailedPaymentPaysNothingAndCallsNothing) {
    PaymentController& c = Make();
    int calls = 0;
    c.Purchase(5, [&](int) { ++calls; });
    store.Deliver({"t1", TransactionState::Failed, "5", "brontavo.package.xxl", "UserCancelled"});
    for (auto state : {TransactionState::Purchasing, TransactionState::Deferred, TransactionState::Restored,
                       TransactionState::Refunded})
        store.Deliver({"t2", state, "5", "brontavo.package.xxl", ""});
    EXPECT_EQ(Premium(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(saver.saves, 0);
    EXPECT_FALSE(c.Paid("t1"));
}

TEST_F(PaymentControllerTest, NothingIsRequestedWithoutPaymentsOrProduct) {
    PaymentController& c = Make();
    ASSERT_NE(c.Find(5), nullptr);
    EXPECT_EQ(c.Find(5)->storeId, "brontavo.package.xxl");
    EXPECT_EQ(c.Find(6), nullptr);
    // Payments are still allowed at this point, so the missing product alone stops the request;
    // the next one has a product but no permission.
    c.Purchase(6, nullptr);
    store.canPay = false;
    c.Purchase(5, nullptr);
    EXPECT_TRUE(store.bought.empty());
}

TEST_F(PaymentControllerTest, AnUnavailableServiceIsNeverSetUp) {
    // Set before Make, because the controller asks while starting. No handler is registered then,
    // and a later Purchase does nothing.
    store.available = false;
    PaymentController& c = Make();
    EXPECT_TRUE(c.products.empty());
    EXPECT_FALSE(store.changed);
    c.Purchase(5, nullptr);
    EXPECT_TRUE(store.bought.empty());
}

TEST_F(PaymentControllerTest, AStoreErrorKeepsTheOldProducts) {
    PaymentController& c = Make();
    // Calls the kept handler a second time, now with an error and an empty list. The two products
    // from the first answer stay, and the event is not raised again.
    store.initialized({}, "no network");
    EXPECT_EQ(c.products.size(), 2u);
    EXPECT_EQ(fetched->raiseCount(), 1);
}

}  // namespace
