// A one-reward lootbox won and opened in the running game: its cards credited, the screen's texts
// and pictures filled, the bar's fill tween started; then the same with the open shop's entries
// refreshed, as an exchange refreshes them.
#include <benchmark/benchmark.h>

#include "LateGame.h"
#include "data/Lootbox.h"
#include "data/LootboxPayout.h"
#include "core/GameEvent.h"
#include "engine/AssetRegistry.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "scene/Game.h"
#include "screens/DockScreen.h"
#include "screens/LootboxOpen.h"
#include "screens/OverlayScreen.h"

namespace {

void RunRewards(benchmark::State& state, bool refreshShop) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    scene::Game game({BRONTAVO_ASSET_DIR, bench::FreshSaveDir("brontavo-lootbox-bench")});
    game.Frame(1.0f / 60);
    auto* overlays = Scripts::Screens::Overlay::OverlayScreen::Instance();
    overlays->dockScreen->ShowForDock(Scripts::Data::Ship::Size::Small);
    game.Frame(1.0f / 60);
    auto* screen = overlays->lootboxOpen;
    auto& assets = engine::AssetRegistry::Current();
    auto* box = assets.Find<Scripts::Data::Lootbox>("Lootbox_50");
    auto* exchanged = assets.Find<Scripts::Objects::GameEvent>("exchangeEvent");
    std::vector<Scripts::Data::Lootbox*> boxes{box};
    std::size_t n = 0;
    for (auto _ : state) {
        screen->Show(Scripts::Data::LootboxPayout::Pay(boxes));  // paid, and its first reward shown
        if (refreshShop) exchanged->Rais();
        if (++n % 256 == 0) {
            // The replaced bar tweens are dropped by the next frame, as between two taps.
            state.PauseTiming();
            game.Frame(1.0f / 60);
            state.ResumeTiming();
        }
    }
}

void BM_LootboxReward(benchmark::State& state) {
    RunRewards(state, false);
}
BENCHMARK(BM_LootboxReward)->Unit(benchmark::kMicrosecond);

void BM_LootboxRewardAndShopRefresh(benchmark::State& state) {
    RunRewards(state, true);
}
BENCHMARK(BM_LootboxRewardAndShopRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
