#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/LargeNumber.h"
#include "engine/Asset.h"

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Data {

// One authored kind of ship: its statistics, pictures and the numbers every level follows from.
// Besides the authored values it carries the player's progress that belongs to the kind (cards
// collected, found), which is why it saves and loads.
class Ship : public engine::Asset {
public:
    enum class Size { Small = 0, Medium = 1, Large = 2, XLarge = 3 };
    using SaveMap = std::map<std::string, std::int64_t>;

    std::string shipName;
    Size shipSize = Size::Small;
    LargeNumber capacity;
    std::int32_t distance = 8000;
    float speedInSeconds = 0;
    float health = 0;
    float healthUpgrade = 0;
    float damage = 0;
    float damageUpgrade = 0;
    float reloadInSeconds = 0;
    std::int32_t price = 0;
    LargeNumber upgradePrice;
    std::int32_t maxLevel = 0;
    std::int32_t fightUnlock = 0;
    // Sprite names under assets/sprites.
    std::string spriteShop;
    std::string spriteRight;
    std::string spriteForward;
    std::string spriteLeft;
    std::string spriteBackward;
    Ship* nextShip = nullptr;  // next kind of the card-exchange chain; null at a chain's end
    Objects::GameEvent* upgradeEvent = nullptr;
    Objects::GameEvent* buyEvent = nullptr;

    // The ship-found screen sets this once it exists; CheckFound calls it for a newly found kind.
    static inline std::function<void(Ship&)> onFound;

    // The number in the asset name ("Ship_3" -> 3). Throws std::invalid_argument for a name
    // that does not follow the pattern.
    [[nodiscard]] std::int32_t Id() const;
    // The starter ship (Id 1) always counts as found.
    [[nodiscard]] bool found() const;
    void SetFound(bool value) { _found = value; }
    [[nodiscard]] std::int32_t shipCardsCount() const { return _shipCardsCount; }
    void SetShipCardsCount(std::int32_t value) { _shipCardsCount = value; }
    // Adds (or, negative, takes) cards; the count stays within 0 and the int range, so a saved
    // count near the top cannot wrap round to a negative one.
    void AddCards(std::int64_t count);
    // Marks the kind found and tells the ship-found screen, at most once per kind.
    void CheckFound();

    [[nodiscard]] LargeNumber CapacityForLevel(std::int32_t level) const;
    [[nodiscard]] float SpeedInSecondsForLevel(std::int32_t level) const;
    // Percent by which the loop gets faster at that level.
    [[nodiscard]] static std::int32_t BoostForLevel(std::int32_t level);
    [[nodiscard]] LargeNumber HealthForLevel(std::int32_t level) const;
    [[nodiscard]] LargeNumber DamageForLevel(std::int32_t level) const;
    [[nodiscard]] LargeNumber DamagePerSecondForLevel(std::int32_t level) const;
    [[nodiscard]] std::string SizeText() const { return SizeText(shipSize); }
    [[nodiscard]] static std::string SizeText(Size size);

    // {"found", "shipCardsCount"}; Load leaves the fields whose keys are missing as they are.
    [[nodiscard]] SaveMap Save() const;
    // Throws when the saved entry is none the game could have written (a card count outside
    // 0 .. 2^31-1); a load runs it when it reads the save, before anything is applied.
    void CheckSaved(const SaveMap& data) const;
    void Load(const SaveMap& data);

private:
    std::int32_t _shipCardsCount = 0;
    bool _found = false;
};

}  // namespace Scripts::Data
