// The dock screen's inventory view rebuilt with 100 undocked ships of the shown size: the old
// entries thrown away, one entry made from the template and filled for each ship, and the frame
// that frees the old ones.
#include <benchmark/benchmark.h>

#include "LateGame.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "scene/Game.h"
#include "screens/DockScreen.h"
#include "screens/OverlayScreen.h"

namespace {

void BM_DockScreenInventoryRebuild(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    scene::Game game({BRONTAVO_ASSET_DIR, bench::FreshSaveDir("brontavo-dockscreen-bench")});
    game.Frame(1.0f / 60);  // first frame: the load
    auto* catalogue = Scripts::Controller::ShipController::Instance();
    auto* fleet = Scripts::Controller::ShipUserController::Instance();
    const int ships = static_cast<int>(state.range(0));
    for (int i = 0; i < ships; ++i) {
        Scripts::Ship::ShipUser* ship = fleet->Create();
        ship->SetShip(catalogue->Find(1 + i % 4));
        for (int level = 1; level < 1 + i % 40; ++level) ship->Upgrade();
    }
    auto* screen = Scripts::Screens::Overlay::OverlayScreen::Instance()->dockScreen;
    screen->Show(Scripts::Screens::Overlay::DockScreen::View::Inventory);
    for (int i = 0; i < 30; ++i) game.Frame(1.0f / 60);  // opening animation done
    for (auto _ : state) {
        screen->Create();
        game.Frame(1.0f / 60);
    }
    state.counters["entries"] = static_cast<double>(screen->scrollContentInventory->children().size());
}
BENCHMARK(BM_DockScreenInventoryRebuild)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
