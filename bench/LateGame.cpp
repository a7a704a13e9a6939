/*
 * Fills the docks through the controllers' global instances and lets the game itself write the
 * save. A scene::Game must therefore exist and have run its first frame before the docks are
 * filled; the writer builds a temporary one for this.
 */
#include "LateGame.h"

#include <algorithm>

#include "data/Ship.h"
#include "engine/WallClock.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "scene/Game.h"

namespace bench {

std::filesystem::path FreshSaveDir(const char* name) {
    // The same name gives the same path, so a second call deletes what the first one's user saved
    // there.
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void MakeLateGame() {
    auto* ports = Scripts::Controller::PortController::Instance();
    auto* kinds = Scripts::Controller::ShipController::Instance();
    auto* fleet = Scripts::Controller::ShipUserController::Instance();
    for (auto* port : ports->ports) {
        if (!port->purchased()) port->SetPurchased(true);
        if (port->HasShip()) continue;
        auto candidates = kinds->BySize(port->GetSize());
        // Needs at least one kind of the dock's size; on equal maxLevel the first wins.
        auto* kind = *std::max_element(candidates.begin(), candidates.end(),
                                       [](auto* a, auto* b) { return a->maxLevel < b->maxLevel; });
        auto* ship = fleet->Create();
        // One record sets level and dock together: maxLevel 150 gives level 150, maxLevel 350
        // gives 200.
        ship->Load({{"ship", kind->Id()},
                    {"level", std::min(200, kind->maxLevel)},
                    {"buyTime", 1},
                    {"port", port->Id()},
                    {"lastMapUpdate", 0}});
    }
}

std::filesystem::path WriteLateGame(const char* name) {
    auto dir = FreshSaveDir(name);
    WriteLateGameTo(dir);
    return dir;
}

void WriteLateGameTo(const std::filesystem::path& dir) {
    // Cleared first, or the game below would load an earlier save.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    scene::Game game({BRONTAVO_ASSET_DIR, dir});
    game.Frame(1.0f / 60);  // the first frame loads the (empty) save
    MakeLateGame();
    game.scene().SendQuit();  // writes the late game
}

}  // namespace bench
