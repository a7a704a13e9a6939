/*
 * Fills the registry with one building per file of the Buildings folder. LoadAll checks the name,
 * adds an empty building and hands it to ReadBuilding, which writes the parsed fields straight
 * into the registered object. A failing field throws and ends the whole loop.
 */
#include "data/BuildingLoader.h"

#include <string>
#include <utility>

#include "data/AssetFields.h"
#include "data/Building.h"
#include "engine/AssetReader.h"
#include "engine/AssetRegistry.h"
#include "engine/Resources.h"

namespace Scripts::Data {
namespace {

Building::Type TypeField(const engine::AssetReader& f) {
    // The text must match exactly, case included, so "dock" is refused.
    static const std::pair<const char*, Building::Type> names[] = {
        {"Dock", Building::Type::Dock},         {"Fight", Building::Type::Fight},
        {"Booster", Building::Type::Booster},   {"Shop", Building::Type::Shop},
        {"Captains", Building::Type::Captains}, {"Artifacts", Building::Type::Artifacts}};
    const std::string text = f.String("type");
    for (const auto& [name, type] : names)
        if (text == name) return type;
    FailField(f, "type", "expected Dock, Fight, Booster, Shop, Captains or Artifacts, found \"" + text + "\"");
}

void ReadBuilding(Building& building, const engine::AssetReader& f) {
    building.type = TypeField(f);
    building.price = AmountField(f, "price");
    // Zero passes, so a building may be free.
    if (building.price < LargeNumber(0)) FailField(f, "price", "must not be negative");
    building.image = f.String("image");
    building.buildingName = f.String("buildingName");
    building.canBuy = f.Bool("canBuy");
    // Unlike canBuy, this flag has a fallback of false.
    building.bought = f.Bool("bought", false);
}

}  // namespace

void BuildingLoader::LoadAll(engine::AssetRegistry& registry, const std::filesystem::path& assetDir) {
    for (const auto& file : engine::Resources(assetDir).LoadAll("Buildings")) {
        // Tested before Add, or the new building would be found as its own duplicate.
        if (registry.Find<Building>(file.name))
            throw engine::AssetError(file.file.string() + ": a building named " + file.name + " exists already");
        ReadBuilding(registry.Add<Building>(file.name), engine::AssetReader(file));
    }
}

}  // namespace Scripts::Data
