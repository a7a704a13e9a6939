/*
 * Finds fights by the number in their names and keeps the highest fight number reported.
 */
#include "data/FightManager.h"

#include <algorithm>

#include "core/GameEvent.h"
#include "data/Fight.h"

namespace Scripts::Data {

Fight* FightManager::Find(std::int32_t id) const {
    for (Fight* fight : fights_)
        if (fight->Id() == id) return fight;
    return nullptr;
}

void FightManager::UpdateCurrent(std::int32_t id) {
    // With current_ at 7, reporting 3 keeps 7 and reporting 8 gives 8.
    current_ = std::max(id, current_);
    if (fightUpdate) fightUpdate->Rais();
}

}  // namespace Scripts::Data
