/*
 * Decides how the setup screen's slots and ships are chosen and ordered, without keeping state of
 * its own. Slots are found by id, counted from 1, and not by their place in the row. The sorting
 * methods work on copies, so the caller's order is left alone.
 */
#include "fight/FightSlots.h"

#include <algorithm>

#include "fight/Slot.h"
#include "fleet/ShipUser.h"

namespace Scripts::Fight {

float FightSlots::RowScale(std::size_t enemies) {
    // Single precision on purpose: the authored rows were laid out against these exact scales.
    return 1.25f + static_cast<float>(enemies) * -0.07f;
}

void FightSlots::DisableSlots(std::span<Slot* const> slots, std::size_t n) {
    // Every slot is reset first, so no ship of an earlier, larger fleet remains; an id missing
    // from the row is passed over.
    for (Slot* slot : slots) slot->Reset();
    for (std::size_t i = 0; i < n; ++i)
        if (Slot* slot = WithId(slots, static_cast<std::int32_t>(i + 1))) slot->gameObject().SetActive(true);
}

std::vector<Ship::ShipUser*> FightSlots::ActiveShips(std::vector<Ship::ShipUser*> fleet, std::size_t n) {
    std::erase_if(fleet, [](const Ship::ShipUser* s) { return !s->activeFight(); });
    std::stable_sort(fleet.begin(), fleet.end(),
                     [](const Ship::ShipUser* a, const Ship::ShipUser* b) { return a->fightSlot < b->fightSlot; });
    // The cut comes after the sort, so the highest slot numbers drop out: ships in slots 4, 1 and
    // 2 with n = 2 leave 1 and 2.
    if (fleet.size() > n) fleet.resize(n);
    return fleet;
}

std::int32_t FightSlots::FreeSlot(std::span<Slot* const> slots, bool hasFreeSlot) {
    // The row can hold more slots than the fleet uses. With three ships allowed and placed, an
    // empty slot 4 would otherwise be offered.
    if (!hasFreeSlot) return 0;
    std::vector<Slot*> byId(slots.begin(), slots.end());
    std::stable_sort(byId.begin(), byId.end(), [](const Slot* a, const Slot* b) { return a->id < b->id; });
    for (const Slot* slot : byId)
        if (!slot->HasEnemy()) return slot->id;
    return 0;
}

Slot* FightSlots::WithId(std::span<Slot* const> slots, std::int32_t id) {
    for (Slot* slot : slots)
        if (slot->id == id) return slot;
    return nullptr;
}

std::vector<Ship::ShipUser*> FightSlots::ByDamage(std::vector<Ship::ShipUser*> fleet) {
    // Damage is worked out once per ship and kept beside it, instead of anew in each comparison.
    std::vector<std::pair<LargeNumber, Ship::ShipUser*>> keyed;
    keyed.reserve(fleet.size());
    for (Ship::ShipUser* ship : fleet) keyed.emplace_back(ship->Damage(), ship);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) fleet[i] = keyed[i].second;
    return fleet;
}

std::vector<FightEnemy*> FightSlots::Combatants(std::span<Slot* const> slots) {
    std::vector<FightEnemy*> out;
    for (Slot* slot : slots)
        if (slot->HasEnemy()) out.push_back(slot->GetEnemy());
    return out;
}

}  // namespace Scripts::Fight
