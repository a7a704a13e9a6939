/*
 * Fills the asset registry from the JSON files under the asset directory. Events go in first, then
 * the values, which link to events by name through EventNamed. Ship kinds follow and are checked
 * for the starter ship before the lootboxes and fights that refer to them are loaded. Unreadable
 * files and wrong fields in the events and values, and a bad sound bank, surface as LayoutError
 * with a message for whoever wrote the file; a missing starter ship is an AssetError.
 */
#include "scene/GameAssets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/BoolValue.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "data/BuildingLoader.h"
#include "data/FightLoader.h"
#include "data/LootboxLoader.h"
#include "data/Ship.h"
#include "data/ShipLoader.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "services/TutorialController.h"

namespace scene {
namespace {

using nlohmann::json;
using Scripts::Objects::GameEvent;

// Both a file that cannot be opened and broken JSON syntax come out as LayoutError with the path
// in front. Whether the content has the right shape is left to the caller.
json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw engine::LayoutError(file.string() + ": cannot open");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw engine::LayoutError(file.string() + ": " + e.what());
    }
}

// Null means the value announces no changes. A name the registry does not know creates the event
// instead of failing, so two values giving the same new name end up sharing one event.
GameEvent* EventNamed(engine::AssetRegistry& registry, const json& value, const std::string& where) {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) throw engine::LayoutError(where + ": field 'updateEvent': expected an event name");
    std::string name = value.get<std::string>();
    if (auto* e = registry.Find<GameEvent>(name)) return e;
    return &registry.Add<GameEvent>(name);
}

void LoadEvents(engine::AssetRegistry& registry, const std::filesystem::path& file) {
    json names = ReadJson(file);
    if (!names.is_array()) throw engine::LayoutError(file.string() + ": expected a list of event names");
    for (const auto& name : names) {
        if (!name.is_string()) throw engine::LayoutError(file.string() + ": event names must be strings");
        // A name listed twice is added once, so everyone who looks it up gets the same event
        // object.
        if (!registry.Find<GameEvent>(name.get<std::string>())) registry.Add<GameEvent>(name.get<std::string>());
    }
}

void LoadValue(engine::AssetRegistry& registry, const std::filesystem::path& file) {
    json data = ReadJson(file);
    // The asset is named after its file, not after a field inside it: Values/gold.json becomes
    // "gold". Renaming the file therefore renames the asset for everything that looks it up.
    std::string name = file.stem().string();
    std::string where = file.string();
    std::string kind = data.value("kind", "");
    if (kind == "double") {
        auto& value = registry.Add<Scripts::Objects::DoubleValue>(name);
        // The amount must be written as text, such as "100"; a bare JSON number makes get throw.
        // The broad catch gives that, a missing field and a parse failure the same message with
        // file and field.
        try {
            value.initial = LargeNumber::Parse(data.at("initial").get<std::string>());
        } catch (const std::exception& e) {
            throw engine::LayoutError(where + ": field 'initial': " + e.what());
        }
        // A default-constructed json is null, so leaving the field out and writing null both mean
        // no event.
        value.updateEvent = EventNamed(registry, data.value("updateEvent", json()), where);
    } else if (kind == "bool") {
        auto& value = registry.Add<Scripts::Objects::BoolValue>(name);
        if (!data.contains("initial") || !data["initial"].is_boolean())
            throw engine::LayoutError(where + ": field 'initial': expected true or false");
        // The current value is set together with the initial one, so the flag reads correctly
        // before anything resets it.
        value.initial = value.value = data["initial"].get<bool>();
        value.updateEvent = EventNamed(registry, data.value("updateEvent", json()), where);
    } else {
        throw engine::LayoutError(where + ": field 'kind': expected \"double\" or \"bool\"");
    }
}

// A new game hands out the starter ship; without it every launch would fail in the middle of the
// load, and the player's save would be blamed for it.
void CheckStarterShip(const engine::AssetRegistry& registry, const std::filesystem::path& assetDir) {
    const auto id = Scripts::Controller::TutorialController::kStarterShipId;
    // The search goes by the ids of the loaded kinds, not by file names. The path below is built
    // only for the message: id 7 would give Ships/Ship_7.json.
    for (const auto* kind : registry.All<Scripts::Data::Ship>())
        if (kind->Id() == id) return;
    throw engine::AssetError((assetDir / "Ships" / ("Ship_" + std::to_string(id) + ".json")).string() +
                             ": missing: the tutorial hands this ship kind out as the starter ship");
}

}  // namespace

// Nothing is rolled back: an exception partway leaves the assets added so far in the registry.
void LoadGameAssets(engine::AssetRegistry& registry, const std::filesystem::path& assetDir) {
    LoadEvents(registry, assetDir / "Events.json");
    std::vector<std::filesystem::path> values;
    for (const auto& entry : std::filesystem::directory_iterator(assetDir / "Values"))
        if (entry.path().extension() == ".json") values.push_back(entry.path());
    // Directory iteration has no specified order. Sorting makes the registration order, and which
    // bad file is reported first, the same on every machine.
    std::sort(values.begin(), values.end());
    for (const auto& file : values) LoadValue(registry, file);
    Scripts::Data::ShipLoader::LoadAll(registry, assetDir);
    // Must follow the ship loader, since the check can only find kinds that are already
    // registered.
    CheckStarterShip(registry, assetDir);
    // Lootboxes name ship kinds, fights name both.
    Scripts::Data::LootboxLoader::LoadAll(registry, assetDir);
    Scripts::Data::FightLoader::LoadAll(registry, assetDir);
    Scripts::Data::BuildingLoader::LoadAll(registry, assetDir);
    // The clips' lengths decide when a sound has ended, with or without a sound device.
    try {
        engine::SoundBank::Define(engine::Audio::Current(), engine::SoundBank::Load(assetDir / "Sounds.json"));
    } catch (const engine::SoundBankError& e) {
        throw engine::LayoutError(e.what());
    }
}

}  // namespace scene
