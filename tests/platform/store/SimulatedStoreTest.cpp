/*
 * Runs the simulated store through purchases and program restarts, and checks which payments come
 * back afterwards. Each launch builds a new store over the same folder, so only what was written
 * to disk can pass from one launch to the next. Transactions reach the tests through a callback
 * that collects them in a list, emptied at every launch. The damaged-file tests reuse the same
 * fixture but put unreadable content in the pending file before the first launch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../../CaseName.h"
#include "../../persistence/TestDir.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/store/SimulatedStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using brontavo::test::operator<<;

// The desktop's store over a save folder of its own; each `Launch` is a new program start (the
// store object of the last one dropped, as a crash or a quit would).
class SimulatedStoreTest : public ::testing::Test {
protected:
    // The log is cleared so that a later search finds only this test's messages. Pay takes the
    // first product, so an empty product list has to stop the test here.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Scene::SetCurrent(&scene);
        fs::remove_all(dir);
        fs::create_directories(dir);
        products = LoadStoreProducts(fs::path(BRONTAVO_ASSET_DIR) / "Store" / "Products.json");
        ASSERT_FALSE(products.empty());
    }
    // The store goes first, while its folder, the current scene and the list its callback writes
    // to still exist. That list is declared after the store, so leaving this to the destructors
    // would destroy the list before the store.
    void TearDown() override {
        store.reset();
        engine::Scene::SetCurrent(nullptr);
        fs::remove_all(dir);
        engine::Log::SetEcho(true);
    }

    // A new start of the program: what the store hands over as it starts is in `reported`.
    void Launch(std::deque<PurchaseOutcome> outcomes = {}) {
        // Destroys the old store before the new one is built; assigning alone would construct the
        // new store while the old one was still alive on the same folder.
        store.reset();
        reported.clear();
        store = std::make_unique<SimulatedStore>(SimulatedStoreConfig{products, std::move(outcomes), dir});
        // Registered before InitializeStore, because payments left from an earlier launch are
        // handed over during that call and would otherwise miss the list.
        store->OnTransactionsChanged([this](const std::vector<engine::StoreTransaction>& changed) {
            reported.insert(reported.end(), changed.begin(), changed.end());
        });
        store->InitializeStore();
    }

    // The player pays for the first product in the store's dialog.
    void Pay() {
        store->BuyProduct(products.front());
        store->PressBuy();
        store->PressOk();
    }

    [[nodiscard]] fs::path PendingFile() const { return dir / PendingPayments::kFileName; }

    const fs::path dir = brontavo::test::TestSaveDir();
    engine::Scene scene;
    std::vector<engine::StoreProduct> products;
    std::unique_ptr<SimulatedStore> store;
    std::vector<engine::StoreTransaction> reported;
};

TEST_F(SimulatedStoreTest, APaymentLeftUnfinishedComesBackAtTheNextLaunchUntilFinished) {
    Launch();
    Pay();
    ASSERT_EQ(reported.size(), 1u);
    // A copy, since the next Launch clears the list this came from.
    const engine::StoreTransaction paid = reported.front();
    ASSERT_EQ(paid.state, engine::TransactionState::Purchased);
    EXPECT_TRUE(fs::exists(PendingFile())) << "kept on disk before the game heard of it";

    Launch();  // the program died before the game finished the payment
    ASSERT_EQ(reported.size(), 1u) << "redelivered once at the start";
    EXPECT_EQ(reported.front().id, paid.id);
    EXPECT_EQ(reported.front().state, engine::TransactionState::Purchased);
    EXPECT_EQ(reported.front().storeId, paid.storeId);
    EXPECT_EQ(reported.front().appId, paid.appId);

    store->FinishTransaction(paid.id);
    EXPECT_FALSE(fs::exists(PendingFile())) << "nothing left to keep";
    Launch();
    EXPECT_TRUE(reported.empty());
}

TEST_F(SimulatedStoreTest, OnlyTheUnfinishedOfSeveralPaymentsComeBack) {
    Launch();
    Pay();
    Pay();
    ASSERT_EQ(reported.size(), 2u);
    // Both ids are copied out before Launch empties the list.
    const std::string finished = reported[0].id, open = reported[1].id;
    store->FinishTransaction(finished);
    Launch();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().id, open);
}

TEST_F(SimulatedStoreTest, ALostFinishLeavesThePaymentForTheNextLaunch) {
    // The payment itself still succeeds and is reported; only the finish is lost. The second
    // Launch passes no outcomes, so the lost finish is not scripted again.
    Launch({PurchaseOutcome::FinishLost});
    Pay();
    ASSERT_EQ(reported.size(), 1u);
    store->FinishTransaction(reported.front().id);  // never reaches the store
    const std::string id = reported.front().id;
    Launch();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().id, id);
}

TEST_F(SimulatedStoreTest, DeclinedAndCancelledPaymentsAreNotKept) {
    // One scripted outcome for each of the two Pay calls. Both are still reported to the game, but
    // neither leaves a pending file.
    Launch({PurchaseOutcome::Fail, PurchaseOutcome::Cancel});
    Pay();
    Pay();
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_FALSE(fs::exists(PendingFile()));
    Launch();
    EXPECT_TRUE(reported.empty());
}

// The text is written to the pending file as it stands. The cases cover JSON that breaks off, text
// that is no JSON, and valid JSON that is an array.
struct DamagedCase {
    const char* name;
    const char* text;
};

class SimulatedStoreDamagedTest : public SimulatedStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SimulatedStoreDamagedTest, ADamagedFileIsReportedAndSetAsideAndTheStoreWorksOn) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Launch reads it.
    std::ofstream(PendingFile()) << GetParam().text;
    ASSERT_NO_THROW(Launch());
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(engine::Log::Contains("unfinished payments could not be read"));
    EXPECT_TRUE(engine::Log::Contains(PendingFile().string()));
    bool keptAside = false;
    // Only the start of the name is compared, as the part after ".broken-" is not fixed here.
    for (const auto& entry : fs::directory_iterator(dir))
        keptAside |= entry.path().filename().string().starts_with(std::string(PendingPayments::kFileName) + ".broken-");
    EXPECT_TRUE(keptAside) << "the damaged file is kept, not lost";
    Pay();
    // Restarting after the payment shows that it was written to disk and can be read back, not
    // merely reported once.
    Launch();
    EXPECT_EQ(reported.size(), 1u) << "a new payment is kept in a fresh file";
}

INSTANTIATE_TEST_SUITE_P(Files, SimulatedStoreDamagedTest,
                         ::testing::Values(DamagedCase{"cut short", "{\"sim-1\": {\"type\": \"str"},
                                           DamagedCase{"not json", "paid: yes"},
                                           DamagedCase{"wrong shape", "[1, 2, 3]"}),
                         brontavo::test::CaseName{});

}  // namespace
}  // namespace platform
