#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace Scripts::Data {

class Ship;

// Cards of one ship kind; opening the reward adds `count` to the kind's card count.
struct LootboxReward {
    Ship* ship = nullptr;
    std::int32_t count = 0;
};

// A chest of card rewards that a won fight (or a bought dock) pays. The loader guarantees at
// least one reward, because the opening screen always starts with the first.
class Lootbox : public engine::Asset {
public:
    enum class Size { Small = 0, Medium = 1, Large = 2 };

    std::vector<LootboxReward> rewards;  // in opening order
    Size size = Size::Small;

    // The number in the asset name ("Lootbox_7" -> 7). Throws std::invalid_argument without one.
    [[nodiscard]] std::int32_t Id() const;
    [[nodiscard]] std::string Description() const { return Description(size); }
    // "Small Chest", "Medium Chest", "Large Chest"; "" for a value outside the three.
    [[nodiscard]] static std::string Description(Size size);
};

}  // namespace Scripts::Data
