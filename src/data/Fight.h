#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Asset.h"

namespace Scripts::Data {

class Lootbox;
class Ship;

// The authored part of one enemy of a fight. The combatant that fights (health, target, reload)
// is made from it by the fight engine, so these records never change during play.
struct FightEnemyEntry {
    Ship* ship = nullptr;
    std::int32_t level = 1;
    bool boss = false;  // only a label: it changes no number
};

// One fight of the campaign: the enemy fleet in slot order and the lootboxes a win pays.
class Fight : public engine::Asset {
public:
    // The setup screen has five enemy slots.
    static constexpr std::size_t MAX_ENEMIES = 5;

    std::vector<Lootbox*> rewards;         // in display and opening order; may be empty
    std::vector<FightEnemyEntry> enemies;  // entry k takes enemy slot k + 1

    // The number in the asset name ("Fight_12" -> 12). Throws std::invalid_argument without one.
    [[nodiscard]] std::int32_t Id() const;
    // The ship this fight's victory finds: the first kind of the catalogue whose fightUnlock is
    // this fight's Id, or null. The loader settles it once the ship kinds are known.
    [[nodiscard]] Ship* ship() const { return ship_; }
    void SetShip(Ship* ship) { ship_ = ship; }

private:
    Ship* ship_ = nullptr;
};

}  // namespace Scripts::Data
