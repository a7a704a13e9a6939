#pragma once
#include <span>

#include "core/LargeNumber.h"

namespace Scripts::Fight {

class FightEnemy;

// The sums the setup screen shows for each side: its health (for the bars) and its damage per
// shot. Destroyed ships still count towards the damage.
class FightTotals {
public:
    [[nodiscard]] static LargeNumber Health(std::span<FightEnemy* const> side);
    [[nodiscard]] static LargeNumber Damage(std::span<FightEnemy* const> side);
};

}  // namespace Scripts::Fight
