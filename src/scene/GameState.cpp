/*
 * Builds one JSON object from the live game by reading the asset registry and the controller
 * singletons, changing nothing. Game::State calls one helper per section, and the helpers share no
 * state, so their order does not matter. Values, ship kinds and the campaign come from the
 * registry passed in; fleet, docks and tutorial come from the singletons, each checked for null so
 * that a scene without them still gives a summary.
 */
#include "core/BoolValue.h"
#include "core/DoubleValue.h"
#include "data/FightManager.h"
#include "data/Ship.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "ports/ShipMap.h"
#include "scene/Game.h"
#include "services/TutorialController.h"
#include "core/Utils.h"

// The summary the headless runner prints with `print state`: what a tester wants to check after
// a script step, in plain JSON.
namespace scene {

using nlohmann::json;

namespace {

json Values(const engine::AssetRegistry& assets) {
    json out = json::object();
    // Amounts go out as strings and flags as JSON booleans. Both share one object keyed by asset
    // name, so a flag named like an amount would replace it.
    for (auto* v : assets.All<Scripts::Objects::DoubleValue>()) out[v->name()] = v->value().ToString();
    for (auto* v : assets.All<Scripts::Objects::BoolValue>()) out[v->name()] = v->value;
    return out;
}

json Fleet() {
    json out = json::array();
    auto* fleet = Scripts::Controller::ShipUserController::Instance();
    // A missing controller reads the same as an empty fleet: [].
    if (!fleet) return out;
    for (auto* ship : fleet->All()) {
        // A ship without a kind or a port reports 0 for that id.
        json s = {{"ship", ship->getShip() ? ship->getShip()->Id() : 0},
                  {"level", ship->level()},
                  {"capacity", ship->Capacity().ToString()},
                  {"revenuePerSecond", ship->RevenuePerSecond().ToString()},
                  {"port", ship->port ? ship->port->Id() : 0},
                  {"fightSlot", ship->fightSlot}};
        const auto* dock = Scripts::Port::PortMap::Of(*ship);
        // These two keys exist only for a ship whose dock has a sailing ship, so a reader must
        // expect them to be absent.
        if (dock && dock->shipMap()) {
            s["lastUpdate"] = dock->shipMap()->lastUpdate();
            s["running"] = dock->shipMap()->running();
        }
        out.push_back(s);
    }
    return out;
}

// Every kind's cards and found flag, the progress the lootboxes and the exchange change.
json Ships(const engine::AssetRegistry& assets) {
    json out = json::array();
    for (const auto* kind : assets.All<Scripts::Data::Ship>())
        out.push_back({{"id", kind->Id()}, {"cards", kind->shipCardsCount()}, {"found", kind->found()}});
    return out;
}

json Docks() {
    json out = json::array();
    auto* ports = Scripts::Controller::PortController::Instance();
    if (!ports) return out;
    for (auto* port : ports->ports)
        out.push_back({{"id", port->Id()}, {"purchased", port->purchased()}, {"ship", port->HasShip()}});
    return out;
}

// The campaign progress: the newest fight the player may play.
int Campaign(const engine::AssetRegistry& assets) {
    auto* manager = assets.Find<Scripts::Data::FightManager>("FightManager");
    return manager ? manager->getCurrent() : 0;
}

}  // namespace

json Game::State() const {
    auto* tutorial = Scripts::Controller::TutorialController::Instance();
    // The braces become an object because every entry is a pair starting with a string; one entry
    // of another shape would turn the whole result into an array.
    return {{"values", Values(*assets_)},
            {"fleet", Fleet()},
            {"docks", Docks()},
            {"ships", Ships(*assets_)},
            {"tutorial", tutorial ? tutorial->currentStep : -1},
            {"fight", Campaign(*assets_)},
            {"timers", {{"now", Scripts::Utils::timestamp()}}}};
}

}  // namespace scene
