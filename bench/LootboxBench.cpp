// Opening one lootbox reward in the running game: the cards credited, the screen's texts and
// pictures filled, the bar's fill tween started (the work of one tap on "Continue").
#include <benchmark/benchmark.h>

#include "LateGame.h"
#include "data/Lootbox.h"
#include "engine/AssetRegistry.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "scene/Game.h"
#include "screens/LootboxOpen.h"
#include "screens/OverlayScreen.h"

namespace {

void BM_LootboxReward(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    scene::Game game({BRONTAVO_ASSET_DIR, bench::FreshSaveDir("brontavo-lootbox-bench")});
    game.Frame(1.0f / 60);
    auto* screen = Scripts::Screens::Overlay::OverlayScreen::Instance()->lootboxOpen;
    auto* box = engine::AssetRegistry::Current().Find<Scripts::Data::Lootbox>("Lootbox_50");
    std::vector<Scripts::Data::Lootbox*> boxes{box};
    std::size_t n = 0;
    for (auto _ : state) {
        screen->Show(boxes);  // the first reward of the box
        if (++n % 256 == 0) {
            // The replaced bar tweens are dropped by the next frame, as between two taps.
            state.PauseTiming();
            game.Frame(1.0f / 60);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LootboxReward)->Unit(benchmark::kMicrosecond);

}  // namespace
