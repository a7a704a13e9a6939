// The campaign map shown with its 30 points (each point set from the campaign progress, the
// current one's enemy pictures and the scroll to it), as the menu's Fight item shows it.
#include <benchmark/benchmark.h>

#include "LateGame.h"
#include "data/FightManager.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "fight/FightMap.h"
#include "screens/Menu.h"
#include "scene/Game.h"

namespace {

void BM_ShowCampaignMap(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    scene::Game game({BRONTAVO_ASSET_DIR, bench::FreshSaveDir("brontavo-fightmap-bench")});
    game.Frame(1.0f / 60);
    game.assets().Find<Scripts::Data::FightManager>("FightManager")->Load(17);
    Scripts::Fight::FightMap& map = *Scripts::Ui::Menu::Instance()->fightMap;
    map.Show();
    game.Frame(1.0f / 60);
    int shown = 0;
    for (auto _ : state) {
        map.Hide();
        map.Show();
        // Every showing starts a scroll; let the earlier ones finish as the frames would.
        if (++shown % 8 == 0) {
            state.PauseTiming();
            for (int i = 0; i < 15; ++i) game.Frame(1.0f / 60);
            state.ResumeTiming();
        }
    }
    state.counters["points"] = static_cast<double>(map.points.size());
}
BENCHMARK(BM_ShowCampaignMap)->Unit(benchmark::kMicrosecond);

}  // namespace
