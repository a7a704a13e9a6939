// The ship info screen in the late game: opening and filling it, and a held upgrade button.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "LateGame.h"
#include "core/DoubleValue.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "scene/Game.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipInfo.h"

namespace {

using Scripts::Screens::Overlay::ShipInfo;

ShipInfo& Screen() {
    return *Scripts::Screens::Overlay::OverlayScreen::Instance()->shipInfo;
}

// Opening the screen from hidden on a docked ship (the pop starts, every label of both tabs is
// filled, the arrows counted) and looking at both tabs.
void BM_ShipInfoOpenAndFill(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    scene::Game game({BRONTAVO_ASSET_DIR, bench::FreshSaveDir("brontavo-shipinfo-bench")});
    game.Frame(1.0f / 60);
    bench::MakeLateGame();
    for (int i = 0; i < 120; ++i) game.Frame(1.0f / 60);
    ShipInfo& info = Screen();
    auto* ship = Scripts::Controller::PortController::Instance()->ports[5]->shipUser();
    for (auto _ : state) {
        info.gameObject().SetActive(false);
        info.Show(*ship);
        info.fightTabButton->Click();
        info.sailTabButton->Click();
        benchmark::DoNotOptimize(info.shipLevel);
    }
}
BENCHMARK(BM_ShipInfoOpenAndFill)->Unit(benchmark::kMicrosecond);

// Ten seconds of frames with the upgrade button held on a level-1 ship of a kind that goes to
// level 200, credits to spare: one upgrade every 0.05 s after the first 0.3 s. The figure that
// matters is the slowest frame (counter max_frame_us), not the mean.
void BM_HeldUpgradeFrames(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    double slowest = 0;
    int level = 0;
    std::unique_ptr<scene::Game> previous;
    for (auto _ : state) {
        state.PauseTiming();
        previous.reset();  // the last run's teardown is not timed
        auto owned = std::make_unique<scene::Game>(
            scene::GameOptions{BRONTAVO_ASSET_DIR, bench::FreshSaveDir("brontavo-hold-bench")});
        scene::Game& game = *owned;
        game.Frame(1.0f / 60);
        bench::MakeLateGame();
        auto* ports = Scripts::Controller::PortController::Instance();
        auto* port = *std::find_if(ports->ports.begin(), ports->ports.end(), [](auto* p) {
            return p->shipUser() && p->shipUser()->getShip()->maxLevel >= 200;
        });
        auto* kind = port->shipUser()->getShip();
        port->RemoveShip();
        auto* ship = Scripts::Controller::ShipUserController::Instance()->Create();
        ship->SetShip(kind);
        port->SetShip(ship, 0);
        Screen().money->Load(LargeNumber(1e40));
        for (int i = 0; i < 120; ++i) game.Frame(1.0f / 60);
        Screen().Show(*ship);
        for (int i = 0; i < 20; ++i) game.Frame(1.0f / 60);
        state.ResumeTiming();
        Screen().upgradeButton->OnPointerDown();
        for (int frame = 0; frame < 600; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            clock.Advance(1.0 / 60);
            game.Frame(1.0f / 60);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
        }
        Screen().upgradeButton->OnPointerUp();
        level = ship->level();
        previous = std::move(owned);
    }
    state.counters["max_frame_us"] = slowest;
    state.counters["level_reached"] = level;
}
BENCHMARK(BM_HeldUpgradeFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
