/*
 * Credits the cards of all chests at once and returns a record of what changed. Pay adds the
 * cards, then marks newly found ships; Announce later raises onFound from that record.
 */
#include "data/LootboxPayout.h"

#include <algorithm>

#include "data/Fight.h"
#include "data/Lootbox.h"
#include "data/Ship.h"

namespace Scripts::Data {
namespace {

void Find(Ship* ship, std::vector<Ship*>& found) {
    // A ship named by several rewards, or again as the unlock, is already marked the second time
    // and so listed once.
    if (!ship || ship->found()) return;
    // Quietly: the opening screen announces it once the player has seen the chest.
    ship->SetFound(true);
    found.push_back(ship);
}

}  // namespace

LootboxPayout LootboxPayout::Pay(std::vector<Lootbox*> boxes, Ship* unlock) {
    LootboxPayout paid;
    // Nulls go first, so the loop can dereference every box and rewards[i] belongs to boxes[i].
    std::erase(boxes, nullptr);
    paid.boxes = std::move(boxes);
    for (const Lootbox* box : paid.boxes) {
        auto& credited = paid.rewards.emplace_back();
        for (const LootboxReward& reward : box->rewards) {
            // Counts chain when a ship repeats: from 10 cards, rewards of 5 and 3 record 10 to 15,
            // then 15 to 18.
            const std::int32_t before = reward.ship->shipCardsCount();
            reward.ship->AddCards(reward.count);
            credited.push_back({reward.ship, reward.count, before, reward.ship->shipCardsCount()});
        }
    }
    for (const auto& box : paid.rewards)
        for (const Credited& reward : box) Find(reward.ship, paid.found);
    Find(unlock, paid.found);
    return paid;
}

LootboxPayout LootboxPayout::Pay(const Fight& fight) {
    return Pay(fight.rewards, fight.ship());
}

bool LootboxPayout::Finds(const Ship* ship) const {
    return ship && std::find(found.begin(), found.end(), ship) != found.end();
}

void LootboxPayout::Announce() const {
    if (!Ship::onFound) return;
    for (Ship* ship : found) Ship::onFound(*ship);
}

}  // namespace Scripts::Data
