#include "persistence/SaveSections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "bonus/MoneyBoost.h"
#include "bonus/MunitionController.h"
#include "core/BoolValue.h"
#include "core/DoubleValue.h"
#include "core/Utils.h"
#include "data/Building.h"
#include "data/Fight.h"
#include "data/FightManager.h"
#include "data/Ship.h"
#include "engine/Scene.h"
#include "fight/Enemy.h"
#include "fight/FightMap.h"
#include "engine/Log.h"
#include "fleet/SavedLineUp.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "persistence/LastSeen.h"
#include "persistence/WelcomeBackController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "ports/ShipMap.h"
#include "screens/MapBuilding.h"
#include "screens/FightPreview.h"
#include "screens/FightStart.h"
#include "services/TutorialController.h"

namespace Scripts::Controller::SaveSections {
namespace {

// Kept beside "lastTimestamp" by its section: the highest time the game has seen (LastSeen).
constexpr const char* kHighestTimestamp = "highestTimestamp";

// The amounts that count things (a video gives two munition, a package 9,500 premium): whole
// numbers, and none the game could reach passes the largest a double counts exactly.
bool IsCount(const std::string& name) { return name == "Munition" || name == "Premium"; }
constexpr double kMaxCount = 9007199254740992.0;  // 2^53

// The amount a saved text stands for; a text that is no amount names its key. No play makes an
// amount that is not finite or below zero, so such a text is a damaged file too; so is one too
// large to be written back (an exponent at the end of 64 bits, which the next save would write
// as "Infinity" and the next start would refuse).
void CheckAmount(const std::string& key, const std::string& text, bool count) {
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    LargeNumber amount;
    try {
        amount = LargeNumber::Parse(text);
    } catch (const std::exception&) {
        throw std::runtime_error("save key '" + key + "': '" + shown + "' is not an amount");
    }
    if (amount.IsNaN() || !std::isfinite(amount.Mantissa()) || amount.Exponent() >= LargeNumber::kExponentLimit)
        throw std::runtime_error("save key '" + key + "': '" + shown + "' is not a finite amount");
    if (amount.Mantissa() < 0)
        throw std::runtime_error("save key '" + key + "': '" + shown + "' is below zero");
    if (!count) return;
    const double whole = amount.ToDouble();
    if (!(whole <= kMaxCount) || std::floor(whole) != whole)
        throw std::runtime_error("save key '" + key + "': '" + shown + "' is not a whole count up to 2^53");
}

bool Knows(const ShipController& ships, std::int64_t id) {
    for (const Data::Ship* ship : ships.All())
        if (ship->Id() == id) return true;
    return false;
}

// Throws at the first problem, with the save key and the entry's index, counted from 0, in front
// of the reason.
void CheckFleetEntry(const std::string& key, const ShipController& ships, const engine::SaveStore::IntMap& entry,
                     std::size_t index) {
    const std::string where = "save key '" + key + "' entry " + std::to_string(index);
    // The loop variable hides the parameter of the same name, which is why the text with the save
    // key is built before it. The check also makes entry.at("ship") below certain to find its
    // value.
    for (const char* key : {"ship", "level", "buyTime"})
        if (!entry.count(key)) throw std::runtime_error(where + ": missing \"" + key + "\"");
    try {
        Ship::ShipUser::CheckSaved(entry);
    } catch (const std::runtime_error& problem) {
        throw std::runtime_error(where + ": " + problem.what());
    }
    if (!Knows(ships, entry.at("ship")))
        throw std::runtime_error(where + ": no ship kind has Id " + std::to_string(entry.at("ship")));
}

// The campaign map and the fight screens show what the loaded progress and step say: a restored
// step raises no event, and the progress raises none on load either.
void RefreshFightScreens() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    for (Fight::FightMap* map : scene->FindObjectsOfType<Fight::FightMap>()) map->SetPoints();
    for (auto* preview : scene->FindObjectsOfType<Screens::Overlay::FightPreview>()) preview->CheckTutorial();
    for (auto* setup : scene->FindObjectsOfType<Screens::Overlay::FightStart>()) setup->CheckTutorial();
    for (Fight::Enemy* card : scene->FindObjectsOfType<Fight::Enemy>()) card->CheckTutorial();
}

}  // namespace

SaveSection Values(std::string prefix, const std::vector<Objects::DoubleValue*>& values) {
    SaveSection section;
    section.save = [prefix, values](engine::SaveStore& s) {
        char text[LargeNumber::kTextCapacity];
        for (Objects::DoubleValue* v : values)
            s.AssignString(prefix + v->name(), {text, v->value().WriteString(text)});
    };
    section.read = [prefix, values](const engine::SaveStore& s, LoadContext&) -> SaveSection::Apply {
        std::vector<std::string> texts;
        for (Objects::DoubleValue* v : values) {
            const std::string key = prefix + v->name();
            texts.push_back(s.GetString(key, v->initial.ToString()));
            CheckAmount(key, texts.back(), IsCount(v->name()));
        }
        return [values, texts] {
            for (std::size_t i = 0; i < values.size(); ++i) values[i]->Load(texts[i]);
        };
    };
    return section;
}

SaveSection BoolValues(std::string prefix, const std::vector<Objects::BoolValue*>& values) {
    SaveSection section;
    section.save = [prefix, values](engine::SaveStore& s) {
        for (Objects::BoolValue* v : values) s.SetBool(prefix + v->name(), v->value);
    };
    section.read = [prefix, values](const engine::SaveStore& s, LoadContext&) -> SaveSection::Apply {
        std::vector<bool> settings;
        // A setting missing from the file takes its initial value, so it does not make the load
        // fail.
        for (Objects::BoolValue* v : values) settings.push_back(s.GetBool(prefix + v->name(), v->initial));
        return [values, settings] {
            for (std::size_t i = 0; i < values.size(); ++i) values[i]->update(settings[i]);
        };
    };
    return section;
}

SaveSection Buildings(std::string prefix, const std::vector<Data::Building*>& buildings) {
    SaveSection section;
    section.save = [prefix, buildings](engine::SaveStore& s) {
        for (Data::Building* b : buildings) s.SetBoolMap(prefix + b->name(), b->Save());
    };
    section.read = [prefix, buildings](const engine::SaveStore& s, LoadContext&) -> SaveSection::Apply {
        std::vector<Data::Building::SaveMap> maps;
        for (Data::Building* b : buildings) maps.push_back(s.GetBoolMap(prefix + b->name()));
        // Both lists are held by the step, so map i still belongs to building i when it runs.
        return [buildings, maps] {
            for (std::size_t i = 0; i < buildings.size(); ++i) buildings[i]->Load(maps[i]);
        };
    };
    return section;
}

SaveSection ShipDefinitions(std::string prefix, ShipController& ships) {
    SaveSection section;
    section.save = [prefix, &ships](engine::SaveStore& s) {
        for (Data::Ship* ship : ships.All()) s.SetIntMap(prefix + std::to_string(ship->Id()), ship->Save());
    };
    section.read = [prefix, &ships](const engine::SaveStore& s, LoadContext&) -> SaveSection::Apply {
        std::vector<engine::SaveStore::IntMap> maps;
        for (Data::Ship* ship : ships.All()) {
            maps.push_back(s.GetIntMap(prefix + std::to_string(ship->Id())));
            ship->CheckSaved(maps.back());
        }
        return [&ships, maps] {
            std::size_t i = 0;
            for (Data::Ship* ship : ships.All()) ship->Load(maps[i++]);
        };
    };
    return section;
}

SaveSection Fleet(std::string key, ShipUserController& fleet, const ShipController& ships) {
    SaveSection section;
    section.save = [key, &fleet](engine::SaveStore& s) { s.SetIntMapArray(key, fleet.Save()); };
    section.read = [key, &fleet, &ships](const engine::SaveStore& s, LoadContext&) -> SaveSection::Apply {
        auto entries = s.GetIntMapArray(key);
        for (std::size_t i = 0; i < entries.size(); ++i) CheckFleetEntry(key, ships, entries[i], i);
        return [&fleet, key, entries = std::move(entries)]() mutable {
            Ship::SavedLineUp::Mend(entries, key);
            fleet.Load(entries);
        };
    };
    return section;
}

SaveSection LastTimestamp(std::string key, LastSeen& lastSeen) {
    SaveSection section;
    section.save = [key, &lastSeen](engine::SaveStore& s) {
        const std::int64_t now = Utils::timestamp();
        s.SetInt(key, lastSeen.Stamp(now));
        s.SetInt(kHighestTimestamp, lastSeen.Highest(now));
    };
    section.read = [key, &lastSeen](const engine::SaveStore& s, LoadContext& context) -> SaveSection::Apply {
        const std::int64_t now = Utils::timestamp();
        // A new game has no time away; a save from before the highest time was kept has seen
        // nothing later than its last time.
        const std::int64_t saved = s.GetInt(key, now);
        const std::int64_t highest = s.GetInt(kHighestTimestamp, saved);
        const std::int64_t start = LastSeen::AwayStart(saved, highest, now);
        context.lastTimestamp = start;
        return [key, &lastSeen, saved, highest, start, now] {
            if (start != saved)
                engine::Log::Info(key + " " + std::to_string(saved) + " (highest seen " + std::to_string(highest) +
                                  ") read at " + std::to_string(now) + ": time away counts from " +
                                  std::to_string(start));
            lastSeen.Restore(start, highest, now);
        };
    };
    return section;
}

SaveSection MoneyBoost(std::string key, Bonus::MoneyBoost& boost) {
    SaveSection section;
    section.save = [key, &boost](engine::SaveStore& s) { s.SetInt(key, boost.Save()); };
    section.read = [key, &boost](const engine::SaveStore& s, LoadContext& context) -> SaveSection::Apply {
        const std::int64_t saved = s.GetInt(key, 0);
        // When it was saved the boost had at most MaxRemaining left: an end further on than that
        // from the time away's start (or from now, for a clock set back) came from a wrong clock.
        const std::int64_t from = std::min(context.lastTimestamp, Utils::timestamp());
        std::int64_t latest = 0;
        if (__builtin_add_overflow(from, std::int64_t{boost.MaxRemaining()}, &latest))
            latest = std::numeric_limits<std::int64_t>::max();
        context.boostEnd = saved > latest ? latest : saved;
        if (context.boostEnd != saved)
            engine::Log::Info("save key '" + key + "': boost end " + std::to_string(saved) + " lies past " +
                              std::to_string(latest) + ", the longest a boost runs: held to it");
        return [&boost, end = context.boostEnd] { boost.Load(end); };
    };
    return section;
}

SaveSection Munition(std::string key, MunitionController& munition) {
    SaveSection section;
    section.save = [key, &munition](engine::SaveStore& s) { s.SetIntMap(key, munition.Save()); };
    section.read = [key, &munition](const engine::SaveStore& s, LoadContext& context) -> SaveSection::Apply {
        auto data = s.GetIntMap(key);
        return [&munition, data = std::move(data), from = context.lastTimestamp] { munition.Load(data, from); };
    };
    return section;
}

// A load-only section: save stays empty, and calling an empty std::function throws, so whoever
// runs the saves must test for it first.
SaveSection OfflineEarnings(WelcomeBackController& welcomeBack) {
    SaveSection section;
    section.read = [&welcomeBack](const engine::SaveStore&, LoadContext& context) -> SaveSection::Apply {
        // The context is copied here, at read time. Placed ahead of LastTimestamp and MoneyBoost
        // in the list, this section would hand over 0 for both times.
        return [&welcomeBack, context] { welcomeBack.Load(context.lastTimestamp, context.boostEnd); };
    };
    return section;
}

SaveSection FightProgress(std::string key, Data::FightManager& fightManager) {
    SaveSection section;
    section.save = [key, &fightManager](engine::SaveStore& s) { s.SetInt(key, fightManager.Save()); };
    section.read = [key, &fightManager](const engine::SaveStore& s, LoadContext&) -> SaveSection::Apply {
        const std::int64_t current = s.GetInt(key, fightManager.getCurrent());
        // Fight 1 is always open; anything lower, or past the fight after the campaign's last
        // (where a win of the last one leaves it), is no progress the game could have saved.
        std::int64_t last = fightManager.all().empty() ? std::numeric_limits<std::int32_t>::max() - 1 : 0;
        for (const Data::Fight* fight : fightManager.all()) last = std::max<std::int64_t>(last, fight->Id());
        if (current < 1 || current > last + 1)
            throw std::runtime_error("save key '" + key + "': " + std::to_string(current) + " is no fight number");
        return [&fightManager, current] { fightManager.Load(static_cast<std::int32_t>(current)); };
    };
    return section;
}

SaveSection Tutorial(std::string key, std::vector<Screens::MapBuilding*> buildings) {
    SaveSection section;
    section.save = [key](engine::SaveStore& s) {
        // Without a tutorial controller the key is not written at all, so no made-up step gets
        // into the save.
        if (auto* tutorial = TutorialController::Instance()) s.SetInt(key, tutorial->currentStep);
    };
    section.read = [key, buildings](const engine::SaveStore& s, LoadContext&) -> SaveSection::Apply {
        const std::int64_t saved = s.GetInt(key, 0);
        // Both ends are valid: 0, which a missing entry also gives, and STEP_LAST. Checking the
        // 64-bit number before the cast stops a huge one from wrapping into a valid step.
        if (saved < 0 || saved > TutorialController::STEP_LAST)
            throw std::runtime_error("save key '" + key + "': " + std::to_string(saved) + " is no tutorial step");
        const auto step = static_cast<std::int32_t>(saved);
        return [step, buildings] {
            // Looked up when the step runs, not during the read. Without a controller the restored
            // step is dropped and no screen is refreshed.
            auto* tutorial = TutorialController::Instance();
            if (!tutorial) return;
            // The counter is set before StartTutorial and the refreshes below, so that they all
            // run with the restored step.
            tutorial->currentStep = step;
            tutorial->StartTutorial();
            // The docks and their ships were loaded while the counter still stood at 0, and a
            // restored step raises no event: without this a relaunch at step 1 or 2 would hide
            // the arrow the player is to follow.
            if (auto* ports = PortController::Instance()) {
                for (Port::PortMap* port : ports->ports) {
                    port->CheckTutorial();
                    // A port may have no ship, so the pointer is tested first.
                    if (Ship::ShipMap* sailing = port->shipMap()) sailing->CheckTutorial();
                }
            }
            // The same for the buildings: at step 3 this is what makes the Dock building buyable.
            for (Screens::MapBuilding* building : buildings) building->CheckTutorial();
            RefreshFightScreens();
        };
    };
    return section;
}

}  // namespace Scripts::Controller::SaveSections
