// A late-game frame: every dock bought and holding a ship at its top level (up to 200), all of
// them sailing, the top bar and the dock labels updating. Simulation and widget updates only:
// nothing is drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "data/Ship.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "scene/Game.h"
#include "services/AdsSDK.h"

namespace {

std::filesystem::path FreshSaveDir() {
    auto dir = std::filesystem::temp_directory_path() / "brontavo-frame-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Fills every dock with the strongest ship kind of its size, as a player far into the game has.
void MakeLateGame() {
    auto* ports = Scripts::Controller::PortController::Instance();
    auto* kinds = Scripts::Controller::ShipController::Instance();
    auto* fleet = Scripts::Controller::ShipUserController::Instance();
    for (auto* port : ports->ports) {
        if (!port->purchased()) port->SetPurchased(true);
        if (port->HasShip()) continue;
        auto candidates = kinds->BySize(port->GetSize());
        auto* kind = *std::max_element(candidates.begin(), candidates.end(),
                                       [](auto* a, auto* b) { return a->maxLevel < b->maxLevel; });
        auto* ship = fleet->Create();
        ship->Load({{"ship", kind->Id()},
                    {"level", std::min(200, kind->maxLevel)},
                    {"buyTime", 1},
                    {"port", port->Id()},
                    {"lastMapUpdate", 0}});
    }
}

void BM_LateGameFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    scene::Game game({BRONTAVO_ASSET_DIR, FreshSaveDir()});
    game.Frame(1.0f / 60);  // first frame: the load
    MakeLateGame();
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
    auto dir = FreshSaveDir();
    {
        scene::Game game({BRONTAVO_ASSET_DIR, dir});
        game.Frame(1.0f / 60);
        MakeLateGame();
        game.scene().SendQuit();  // writes the late game
    }
    for (auto _ : state) {
        scene::Game game({BRONTAVO_ASSET_DIR, dir});
        game.Frame(1.0f / 60);
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
