/*
 * Builds the fight catalogue and ties it to the ship kinds. Each file becomes a registered Fight
 * whose enemies and rewards point at assets already in the registry. The same fights are then
 * collected into one FightManager, which gets its update event, and last the ship kinds are walked
 * to give fights the ship that winning them finds.
 */
#include "data/FightLoader.h"

#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "data/AssetId.h"
#include "data/AssetLinks.h"
#include "data/Fight.h"
#include "data/FightManager.h"
#include "data/Lootbox.h"
#include "data/Ship.h"
#include "engine/AssetReader.h"
#include "engine/AssetRegistry.h"
#include "engine/Resources.h"

namespace Scripts::Data {
namespace {

FightEnemyEntry ReadEnemy(const engine::AssetRegistry& registry, const engine::AssetReader& f) {
    FightEnemyEntry enemy;
    enemy.ship = &Linked<Ship>(registry, f, "ship", "ship kind");
    enemy.level = f.Int("level");
    if (enemy.level < 1) f.Fail("level", "must be at least 1");
    enemy.boss = f.Bool("boss", false);
    return enemy;
}

void ReadFight(const engine::AssetRegistry& registry, Fight& fight, const engine::AssetReader& f) {
    for (const engine::AssetReader& entry : f.Items("enemies")) fight.enemies.push_back(ReadEnemy(registry, entry));
    // Checked after the whole list is read, so the message can state the real count: 5 enemies
    // pass, 6 fail.
    if (fight.enemies.empty() || fight.enemies.size() > Fight::MAX_ENEMIES)
        f.Fail("enemies", "a fight needs 1 to " + std::to_string(Fight::MAX_ENEMIES) + " enemies, found " +
                              std::to_string(fight.enemies.size()));
    const std::vector<std::string> boxes = f.Strings("rewards");
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto* box = registry.Find<Lootbox>(boxes[i]);
        // The index counts from 0, so a bad second reward is reported as rewards[1].
        if (!box) f.Fail("rewards[" + std::to_string(i) + "]", "no lootbox named '" + boxes[i] + "'");
        fight.rewards.push_back(box);
    }
}

// A ship kind is found by winning its fight; one naming no fight could never be found.
void LinkUnlocks(const engine::AssetRegistry& registry, const FightManager& manager,
                 const std::filesystem::path& assetDir) {
    for (Ship* ship : registry.All<Ship>()) {
        Fight* fight = manager.Find(ship->fightUnlock);
        if (!fight)
            throw engine::AssetError((assetDir / "Ships" / (ship->name() + ".json")).string() +
                                     ": field 'fightUnlock': no fight has Id " + std::to_string(ship->fightUnlock));
        if (!fight->ship()) fight->SetShip(ship);  // the first kind of the catalogue wins
    }
}

// Returns the event already registered under this name, so that everyone who looks it up shares
// one object; adds it only when there is none.
Objects::GameEvent& UpdateEvent(engine::AssetRegistry& registry) {
    if (auto* e = registry.Find<Objects::GameEvent>(FightLoader::kUpdateEventName)) return *e;
    return registry.Add<Objects::GameEvent>(FightLoader::kUpdateEventName);
}

}  // namespace

void FightLoader::LoadAll(engine::AssetRegistry& registry, const std::filesystem::path& assetDir) {
    std::vector<Fight*> fights;
    for (const auto& file : engine::Resources(assetDir).LoadAll("Fights")) {
        // Runs before Add, since a fight already registered would clash with its own name.
        CheckIdentity<Fight>(registry, file, "fight");
        Fight& fight = registry.Add<Fight>(file.name);
        ReadFight(registry, fight, engine::AssetReader(file));
        fights.push_back(&fight);
    }
    auto& manager = registry.Add<FightManager>(kManagerName);
    manager.fightUpdate = &UpdateEvent(registry);
    manager.SetFights(std::move(fights));
    // Needs SetFights done first: the manager's Find searches that list, and an empty one would
    // make every fightUnlock fail.
    LinkUnlocks(registry, manager, assetDir);
}

}  // namespace Scripts::Data
