/*
 * Carries a building's two progress flags to and from a map keyed by the flag names.
 */
#include "data/Building.h"

namespace Scripts::Data {

Building::SaveMap Building::Save() const { return {{"canBuy", canBuy}, {"bought", bought}}; }

void Building::Load(const SaveMap& data) {
    if (auto it = data.find("bought"); it != data.end()) bought = it->second;
    if (auto it = data.find("canBuy"); it != data.end()) canBuy = it->second;
}

}  // namespace Scripts::Data
