#pragma once
#include <string>
#include <vector>

#include "fleet/ShipUser.h"

namespace Scripts::Ship {

// The fight line-up as the fleet's save holds it: each owned ship's "fightSlot". The setup
// screen shows slots 1 to Fight::MAX_ENEMIES and places one ship in each; a saved line-up it
// cannot place would leave "Fight!" offered for a fleet that is not there.
class SavedLineUp {
public:
    // Clears each "fightSlot" outside 1 to MAX_ENEMIES (0, no slot, stays) and each one a ship
    // earlier in the fleet already holds, with a log line naming the save key and entry. Only
    // the slot goes: the ship, its level and dock are as saved, and the player sets the line-up
    // again on the setup screen.
    static void Mend(std::vector<ShipUser::SaveMap>& fleet, const std::string& key);
};

}  // namespace Scripts::Ship
