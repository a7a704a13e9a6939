/*
 * Repairs the fight slots of a loaded fleet in place, in one pass from the first ship to the last.
 * The set of slots already taken lets the earliest holder keep its place.
 */
#include "fleet/SavedLineUp.h"

#include <set>

#include "data/Fight.h"
#include "engine/Log.h"

namespace Scripts::Ship {

void SavedLineUp::Mend(std::vector<ShipUser::SaveMap>& fleet, const std::string& key) {
    constexpr auto kSlots = static_cast<std::int64_t>(Data::Fight::MAX_ENEMIES);
    std::set<std::int64_t> taken;
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        auto slot = fleet[i].find("fightSlot");
        if (slot == fleet[i].end() || slot->second == 0) continue;
        const std::int64_t saved = slot->second;
        std::string problem;
        // Saved slots 1, 0, 1 become 1, 0, 0. The range is tested first, so a number outside it
        // never enters the set.
        if (saved < 1 || saved > kSlots)
            problem = "is outside 1 to " + std::to_string(kSlots);
        else if (!taken.insert(saved).second)
            problem = "is held by an earlier ship";
        if (problem.empty()) continue;
        slot->second = 0;
        engine::Log::Warning("save key '" + key + "' entry " + std::to_string(i) + ": fightSlot " +
                             std::to_string(saved) + " " + problem +
                             "; the ship leaves the fight line-up (it is kept as it was)");
    }
}

}  // namespace Scripts::Ship
