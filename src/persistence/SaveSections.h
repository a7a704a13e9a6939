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

class ShipController;
class ShipUserController;
class WelcomeBackController;
class LastSeen;

}  // namespace Scripts::Controller

namespace Scripts::Bonus {
class MoneyBoost;
}

namespace Scripts::Controller {

// The sections the save controller is made of, one factory per kind of entry.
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
// a missing key loads the empty value. Adding a subsystem to the save is one such line.
template <class T>
SaveSection Component(std::string key, int savePosition, T* component) {
    using Data = std::decay_t<decltype(component->Save())>;
    SaveSection section;
    section.name = key;
    section.savePosition = savePosition;
    section.save = [key, component](engine::SaveStore& s) { Put(s, key, Data(component->Save())); };
    section.read = [key, component](const engine::SaveStore& s, LoadContext&) -> SaveSection::Apply {
        Data data = Take<Data>(s, key, Data{});
        return [component, data = std::move(data)] { component->Load(data); };
    };
    return section;
}

// "value_" + name: the amounts in their "E" text; a text that is no amount stops the load.
SaveSection Values(const std::vector<Objects::DoubleValue*>& values);
// "bool_" + name: the settings.
SaveSection BoolValues(const std::vector<Objects::BoolValue*>& values);
// "ship_" + Id: each ship kind's cards and found flag, in catalogue order.
SaveSection ShipDefinitions(ShipController& ships);
// "shipUserController": the fleet; an entry naming no ship kind, or without its level or
// purchase time, stops the load.
SaveSection Fleet(ShipUserController& fleet, const ShipController& ships);
// "lastTimestamp": the latest time the game has seen, the start of the time away.
SaveSection LastTimestamp(LastSeen& lastSeen);
// "moneyBoost": the boost's end time, also handed on to offline earnings.
SaveSection MoneyBoost(Bonus::MoneyBoost& boost);
// Offline earnings (no key of its own): runs once the fleet and the docks are in place.
SaveSection OfflineEarnings(WelcomeBackController& welcomeBack);
// "tutorial": the step counter; the tutorial starts last.
SaveSection Tutorial();

}  // namespace SaveSections
}  // namespace Scripts::Controller
