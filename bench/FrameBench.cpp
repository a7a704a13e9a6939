// A late-game frame: every dock bought and holding a ship at its top level (up to 200), all of
// them sailing, the top bar and the dock labels updating. Simulation and widget updates only:
// nothing is drawn.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "LateGame.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "ports/PortController.h"
#include "scene/Game.h"

namespace {

void BM_LateGameFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    scene::Game game({BRONTAVO_ASSET_DIR, bench::FreshSaveDir("brontavo-frame-bench")});
    game.Frame(1.0f / 60);  // first frame: the load
    bench::MakeLateGame();
    for (int i = 0; i < 120; ++i) game.Frame(1.0f / 60);  // every loop under way
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        game.Frame(1.0f / 60);
    }
    state.counters["docks"] = static_cast<double>(Scripts::Controller::PortController::Instance()->ports.size());
}
BENCHMARK(BM_LateGameFrame)->Unit(benchmark::kMicrosecond);

// Building the whole game from its assets and running the first frame (the load): the start-up
// work before the first frame can be drawn.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    const auto dir = bench::WriteLateGame("brontavo-launch-bench");
    for (auto _ : state) {
        scene::Game game({BRONTAVO_ASSET_DIR, dir});
        game.Frame(1.0f / 60);
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
