/*
 * Turns the json files of "Ships" into Ship objects in the registry, in two passes over one file
 * list. The first pass adds and fills a ship per file, creating the events it names on demand. The
 * second pass resolves nextShip, which may name a ship of a later file. A bad field throws out of
 * the load, and the ships added before it stay in the registry.
 */
#include "data/ShipLoader.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "data/AssetFields.h"
#include "data/AssetId.h"
#include "data/Ship.h"
#include "engine/AssetReader.h"
#include "engine/AssetRegistry.h"
#include "engine/Resources.h"

namespace Scripts::Data {
namespace {

using Objects::GameEvent;

[[noreturn]] void Fail(const engine::AssetReader& f, const std::string& field, const std::string& problem) {
    FailField(f, field, problem);
}

// Has is also true for an explicit null, so the second test makes "nextShip": null mean the same
// as leaving the field out.
bool Present(const engine::AssetReader& f, const std::string& field) {
    return f.Has(field) && !f.Data().at(field).is_null();
}

LargeNumber Amount(const engine::AssetReader& f, const std::string& field) { return AmountField(f, field); }

// The match is exact, case included: "small" stops the load.
Ship::Size SizeField(const engine::AssetReader& f, const std::string& field) {
    const std::string text = f.String(field);
    if (text == "Small") return Ship::Size::Small;
    if (text == "Medium") return Ship::Size::Medium;
    if (text == "Large") return Ship::Size::Large;
    if (text == "XLarge") return Ship::Size::XLarge;
    Fail(f, field, "expected \"Small\", \"Medium\", \"Large\" or \"XLarge\", found \"" + text + "\"");
}

float Positive(const engine::AssetReader& f, const std::string& field) {
    const float value = f.Float(field);
    // Written as a negated comparison so that a NaN would fail too, along with 0 and negative
    // values.
    if (!(value > 0)) Fail(f, field, "must be above 0");
    return value;
}

// Ships that name the same event share one GameEvent. The lookup has to come before Add, which
// throws on a name already registered for the type.
GameEvent* EventNamed(engine::AssetRegistry& registry, const engine::AssetReader& f,
                      const std::string& field) {
    const std::string name = f.String(field);
    if (name.empty()) Fail(f, field, "an event name must not be empty");
    if (auto* e = registry.Find<GameEvent>(name)) return e;
    return &registry.Add<GameEvent>(name);
}

void ReadStatistics(Ship& ship, const engine::AssetReader& f) {
    ship.shipName = f.String("shipName");
    ship.shipSize = SizeField(f, "shipSize");
    ship.capacity = Amount(f, "capacity");
    // An absent distance becomes 8000, while one of the wrong type still throws.
    ship.distance = f.Int("distance", 8000);
    ship.speedInSeconds = Positive(f, "speedInSeconds");
    ship.health = f.Float("health");
    ship.healthUpgrade = f.Float("healthUpgrade");
    ship.damage = f.Float("damage");
    ship.damageUpgrade = f.Float("damageUpgrade");
    ship.reloadInSeconds = Positive(f, "reloadInSeconds");
    ship.price = f.Int("price");
    ship.upgradePrice = Amount(f, "upgradePrice");
    ship.maxLevel = f.Int("maxLevel");
    if (ship.maxLevel < 1) Fail(f, "maxLevel", "must be at least 1");
    ship.fightUnlock = f.Int("fightUnlock");
}

void ReadPictures(Ship& ship, const engine::AssetReader& f) {
    ship.spriteShop = f.String("spriteShop");
    ship.spriteRight = f.String("spriteRight");
    ship.spriteForward = f.String("spriteForward");
    ship.spriteLeft = f.String("spriteLeft");
    ship.spriteBackward = f.String("spriteBackward");
}

void ReadShip(engine::AssetRegistry& registry, Ship& ship, const engine::AssetReader& f) {
    ReadStatistics(ship, f);
    ReadPictures(ship, f);
    ship.upgradeEvent = EventNamed(registry, f, "upgradeEvent");
    ship.buyEvent = EventNamed(registry, f, "buyEvent");
    ship.SetShipCardsCount(f.Int("shipCardsCount", 0));
    ship.SetFound(f.Bool("found", false));
}

// The chain links name other kinds, so they resolve once every kind is in the registry.
void LinkChain(engine::AssetRegistry& registry, Ship& ship, const engine::AssetReader& f) {
    // No link ends the chain here and leaves nextShip as the Ship was constructed.
    if (!Present(f, "nextShip")) return;
    const std::string next = f.String("nextShip");
    ship.nextShip = registry.Find<Ship>(next);
    if (!ship.nextShip) Fail(f, "nextShip", "no ship kind named '" + next + "'");
    if (ship.nextShip == &ship) Fail(f, "nextShip", "a ship cannot be its own next ship");
}

}  // namespace

void ShipLoader::LoadAll(engine::AssetRegistry& registry, const std::filesystem::path& assetDir) {
    const std::vector<engine::AssetFile> files = engine::Resources(assetDir).LoadAll("Ships");
    std::vector<Ship*> loaded;
    for (const auto& file : files) {
        CheckIdentity<Ship>(registry, file, "ship");
        // Add hands out a reference to a heap object the registry owns, so the pointer kept in
        // loaded stays valid while later ships and events are added.
        Ship& ship = registry.Add<Ship>(file.name);
        ReadShip(registry, ship, engine::AssetReader(file));
        loaded.push_back(&ship);
    }
    // loaded[i] is the ship of files[i], because the first loop pushes one pointer per file in the
    // same order.
    for (std::size_t i = 0; i < files.size(); ++i)
        LinkChain(registry, *loaded[i], engine::AssetReader(files[i]));
}

}  // namespace Scripts::Data
