#pragma once
#include <cstdint>

namespace Scripts::Fight {

// What a player's ship card asks of the fight setup screen that made it: the slot a newly chosen
// ship takes, and the rebuild of the player's row after the line-up changed. The setup screen
// implements it.
class FightLineUp {
public:
    // The id of the free player slot the next chosen ship takes; 0 when none is free.
    [[nodiscard]] virtual std::int32_t GetFreeSlot() const = 0;
    virtual void SetUserShips() = 0;

protected:
    ~FightLineUp() = default;
};

}  // namespace Scripts::Fight
