#pragma once
#include <cstdint>
#include <vector>

namespace Scripts::Data {

class Fight;
class Lootbox;
class Ship;

// Chests paid in one step, the moment they are won: every card is credited and the kinds they
// bring are marked found, so the save that follows holds the whole reward. The opening screen then
// only shows what was paid, reward by reward, and announces the newly found kinds at its end; a
// game closed before that (on the fight's result, in the middle of a chest) has lost nothing.
class LootboxPayout {
public:
    // One reward as it was credited: the kind's card count went from `before` to `after`.
    struct Credited {
        Ship* ship = nullptr;
        std::int32_t count = 0;
        std::int32_t before = 0;
        std::int32_t after = 0;
    };

    // Credits the boxes in order, then marks found the kinds they brought and then `unlock` (a
    // won fight's own ship), each unless it was found already.
    [[nodiscard]] static LootboxPayout Pay(std::vector<Lootbox*> boxes, Ship* unlock = nullptr);
    // What a won fight pays: its chests and its ship; every win pays the chests again.
    [[nodiscard]] static LootboxPayout Pay(const Fight& fight);

    std::vector<Lootbox*> boxes;                 // in opening order, none null
    std::vector<std::vector<Credited>> rewards;  // rewards[k]: those of boxes[k], in order
    std::vector<Ship*> found;                    // the kinds this payment found, in announcing order

    [[nodiscard]] bool Finds(const Ship* ship) const;
    // Tells the ship-found screen of every kind found, in order (the last one stays shown).
    void Announce() const;
};

}  // namespace Scripts::Data
