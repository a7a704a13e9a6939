#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/SaveStore.h"
#include "persistence/SaveSection.h"

namespace Scripts::Objects {
class DoubleValue;
class BoolValue;
}  // namespace Scripts::Objects

namespace Scripts::Controller {

class MunitionController;
class ShipController;
class ShipUserController;
class WelcomeBackController;
class LastSeen;

}  // namespace Scripts::Controller

namespace Scripts::Bonus {
class MoneyBoost;
}

namespace Scripts::Data {
class Building;
class FightManager;
}

namespace Scripts::Screens {
class MapBuilding;
}

namespace Scripts::Controller {

// The kinds of save entry the save table (SaveTable.cpp) is made of. Each takes its key (or key
// prefix) from its row of the table; the table also gives each section its name and position.
namespace SaveSections {

// The typed store access for the plain data a component's Save returns.
template <class T>
void Put(engine::SaveStore& s, std::string_view key, T value) {
    using Store = engine::SaveStore;
    if constexpr (std::is_same_v<T, Store::Int>) s.SetInt(key, value);
    else if constexpr (std::is_same_v<T, Store::IntArray>) s.SetIntArray(key, std::move(value));
    else if constexpr (std::is_same_v<T, Store::IntMap>) s.SetIntMap(key, std::move(value));
    else if constexpr (std::is_same_v<T, Store::BoolMap>) s.SetBoolMap(key, std::move(value));
    else s.SetIntMapArray(key, std::move(value));
}
template <class T>
T Take(const engine::SaveStore& s, std::string_view key, T fallback) {
    using Store = engine::SaveStore;
    if constexpr (std::is_same_v<T, Store::Int>) return s.GetInt(key, fallback);
    else if constexpr (std::is_same_v<T, Store::IntArray>) return s.GetIntArray(key, std::move(fallback));
    else if constexpr (std::is_same_v<T, Store::IntMap>) return s.GetIntMap(key, std::move(fallback));
    else if constexpr (std::is_same_v<T, Store::BoolMap>) return s.GetBoolMap(key, std::move(fallback));
    else return s.GetIntMapArray(key, std::move(fallback));
}

// A component whose Save() returns plain data and whose Load() takes it back, under one key;
// a missing key loads the empty value. Most saved parts need nothing more than this. A component
// with a static CheckSaved(data) has it run when the save is read, so a load (and an import,
// which runs the same reads) refuses the entry before anything is applied.
template <class T>
SaveSection Component(std::string key, T* component) {
    using Data = std::decay_t<decltype(component->Save())>;
    SaveSection section;
    section.save = [key, component](engine::SaveStore& s) { Put(s, key, Data(component->Save())); };
    section.read = [key, component](const engine::SaveStore& s, LoadContext&) -> SaveSection::Apply {
        Data data = Take<Data>(s, key, Data{});
        if constexpr (requires { T::CheckSaved(data); }) T::CheckSaved(data);
        return [component, data = std::move(data)] { component->Load(data); };
    };
    return section;
}

// prefix + name: the amounts in their "E" text; a text that is no amount stops the load.
SaveSection Values(std::string prefix, const std::vector<Objects::DoubleValue*>& values);
// prefix + name: the settings.
SaveSection BoolValues(std::string prefix, const std::vector<Objects::BoolValue*>& values);
// prefix + name: whether each map building can be bought and is bought.
SaveSection Buildings(std::string prefix, const std::vector<Data::Building*>& buildings);
// prefix + Id: each ship kind's cards and found flag, in catalogue order.
SaveSection ShipDefinitions(std::string prefix, ShipController& ships);
// The fleet; an entry naming no ship kind, or without its level or
// purchase time, stops the load.
SaveSection Fleet(std::string key, ShipUserController& fleet, const ShipController& ships);
// The latest time the game has seen, the start of the time away.
SaveSection LastTimestamp(std::string key, LastSeen& lastSeen);
// "fightManager": the campaign progress; a missing key keeps the present value, one that is no
// fight number stops the load.
SaveSection FightProgress(std::string key, Data::FightManager& fightManager);
// The boost's end time, held to the longest a boost runs from the time away's start; also handed on to offline earnings.
SaveSection MoneyBoost(std::string key, Bonus::MoneyBoost& boost);
// The munition refill schedule; it never counts refills from before the time away's start.
SaveSection Munition(std::string key, MunitionController& munition);
// Offline earnings (no key of its own): runs once the fleet and the docks are in place.
SaveSection OfflineEarnings(WelcomeBackController& welcomeBack);
// The step counter; the tutorial starts last, and the docks, ships and buildings then show the
// arrows of the restored step.
SaveSection Tutorial(std::string key, std::vector<Screens::MapBuilding*> buildings);

}  // namespace SaveSections
}  // namespace Scripts::Controller
