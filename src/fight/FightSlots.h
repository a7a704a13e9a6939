#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/LargeNumber.h"

namespace Scripts::Ship {
class ShipUser;
}

namespace Scripts::Fight {

class FightEnemy;
class Slot;

// The rules of the fight setup screen that need no screen: which slots a fleet size shows, which
// owned ships stand in the line-up, which slot a newly chosen ship takes, the order of the cards.
class FightSlots {
public:
    // The rows shrink as the fleet grows: 1.18 for one enemy, 0.9 for five.
    [[nodiscard]] static float RowScale(std::size_t enemies);
    // Empties the row and shows exactly the slots 1 to n.
    static void DisableSlots(std::span<Slot* const> slots, std::size_t n);
    // The placed ships (fightSlot above 0) by slot number, at most n of them; equal numbers keep
    // fleet order.
    [[nodiscard]] static std::vector<Ship::ShipUser*> ActiveShips(std::vector<Ship::ShipUser*> fleet, std::size_t n);
    // The lowest id of a slot without a ship, or 0 when the line-up is full or no slot is free.
    [[nodiscard]] static std::int32_t FreeSlot(std::span<Slot* const> slots, bool hasFreeSlot);
    // The first slot of the row with that id, or null.
    [[nodiscard]] static Slot* WithId(std::span<Slot* const> slots, std::int32_t id);
    // Every owned ship, strongest shot first; equal damage keeps fleet order.
    [[nodiscard]] static std::vector<Ship::ShipUser*> ByDamage(std::vector<Ship::ShipUser*> fleet);
    // The combatants of the slots that hold one, in row order.
    [[nodiscard]] static std::vector<FightEnemy*> Combatants(std::span<Slot* const> slots);
};

}  // namespace Scripts::Fight
