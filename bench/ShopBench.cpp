// The premium shop and the money drop in the late game of FrameBench: opening the shop with
// every offer filled from the store's products, and the drop's own part of a frame.
#include <benchmark/benchmark.h>

#include "LateGame.h"
#include "bonus/MoneyDrop.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/IcuLocaleData.h"
#include "platform/store/SimulatedStore.h"
#include "scene/Game.h"
#include "screens/OverlayScreen.h"
#include "screens/ShopScreen.h"
#include "services/CurrencyCodeMapper.h"
#include "services/PaymentController.h"

namespace {

// The late game with the desktop's store and locale data, as a launch installs them.
class ShopGame {
public:
    ShopGame()
        : store_({platform::LoadStoreProducts(std::filesystem::path(BRONTAVO_ASSET_DIR) / "Store" /
                                              "Products.json"),
                  {},
                  {}}) {
        engine::Log::SetEcho(false);
        Scripts::Controller::PaymentController::InstallService(&store_);
        Scripts::Shop::CurrencyCodeMapper::InstallLocaleData(&locale_);
        game_ = std::make_unique<scene::Game>(
            scene::GameOptions{BRONTAVO_ASSET_DIR, bench::FreshSaveDir("brontavo-shop-bench")});
        game_->Frame(1.0f / 60);
        bench::MakeLateGame();
        for (int i = 0; i < 120; ++i) game_->Frame(1.0f / 60);
    }
    ~ShopGame() {
        game_.reset();
        Scripts::Controller::PaymentController::InstallService(nullptr);
        Scripts::Shop::CurrencyCodeMapper::InstallLocaleData(nullptr);
    }
    ShopGame(const ShopGame&) = delete;
    ShopGame& operator=(const ShopGame&) = delete;

private:
    engine::ManualWallClock clock_{1'767'225'600};
    engine::ScopedWallClock useClock_{clock_};
    platform::SimulatedStore store_;
    platform::IcuLocaleData locale_;
    std::unique_ptr<scene::Game> game_;
};

// Show fills every offer (the credit packs from the income, the packages' prices with their
// currency symbols) and starts the pop; HideNow puts it back for the next round.
void BM_OpenPremiumShop(benchmark::State& state) {
    ShopGame game;
    auto* shop = Scripts::Screens::Overlay::OverlayScreen::Instance()->shopScreen;
    for (auto _ : state) {
        shop->Show();
        shop->HideNow();
    }
}
BENCHMARK(BM_OpenPremiumShop)->Unit(benchmark::kMicrosecond);

// What the waiting money drop adds to every frame: its countdown against the income.
void BM_MoneyDropFrame(benchmark::State& state) {
    ShopGame game;
    auto* drop = engine::Scene::Current()->FindObjectOfType<Scripts::Bonus::MoneyDrop>();
    for (auto _ : state) {
        if (drop->nextShow < 1) drop->nextShow = 1e9;  // keep it counting, never shown
        drop->Update();
        benchmark::DoNotOptimize(drop->nextShow);
    }
}
BENCHMARK(BM_MoneyDropFrame)->Unit(benchmark::kNanosecond);

}  // namespace
