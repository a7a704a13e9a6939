/*
 * Takes the ship kinds from the asset registry once, in Awake, and answers lookups by walking that
 * list, so Find and BySize need Awake to have run.
 */
#include "fleet/ShipController.h"

#include <stdexcept>
#include <string>

#include "engine/AssetRegistry.h"

namespace Scripts::Controller {

void ShipController::Awake() {
    ships = engine::AssetRegistry::Current().All<Data::Ship>();
}

Data::Ship* ShipController::Find(std::int32_t id) const {
    for (Data::Ship* ship : ships)
        if (ship->Id() == id) return ship;
    throw std::runtime_error("no ship kind has Id " + std::to_string(id));
}

std::vector<Data::Ship*> ShipController::BySize(Data::Ship::Size size) const {
    std::vector<Data::Ship*> out;
    for (Data::Ship* ship : ships)
        if (ship->shipSize == size) out.push_back(ship);
    return out;
}

}  // namespace Scripts::Controller
