/*
 * Derives a ship kind's figures for a given level from its authored base values, and keeps the
 * player's card count and found flag for that kind. The level methods store nothing, so each call
 * works from the current fields. Progress goes out through Save and comes back through Load, which
 * checks the entry before changing either field.
 */
#include "data/Ship.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "data/AssetId.h"

namespace Scripts::Data {
namespace {

// Each level multiplies capacity by e^0.0819... (about 8.5 %).
constexpr float kCapacityGrowth = 0.08195583522319794f;
// The kind's capacity is scaled down a little so that level 1 pays about its authored amount.
constexpr float kCapacityScale = 0.93f;

}  // namespace

std::int32_t Ship::Id() const { return IdFromName(name(), "ship"); }

bool Ship::found() const {
    // The name is parsed only while the flag is unset, so a name off the pattern throws here only
    // then.
    return _found || Id() == 1;
}

void Ship::CheckFound() {
    if (found()) return;
    // Set before the callback, so a handler that asks found() already gets true.
    _found = true;
    if (onFound) onFound(*this);
}

void Ship::AddCards(std::int64_t count) {
    // Summed in 64 bits so the clamp sees the true total: 3 cards plus -5 gives -2, stored as 0.
    const std::int64_t sum = static_cast<std::int64_t>(_shipCardsCount) + count;
    _shipCardsCount = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

LargeNumber Ship::CapacityForLevel(std::int32_t level) const {
    // The exponent uses the full level, so level 1 gives about 1.085 * 0.93 = 1.009 times the
    // capacity.
    const float g = std::exp(static_cast<float>(level) * kCapacityGrowth);
    const LargeNumber c = capacity * LargeNumber(kCapacityScale);
    return (LargeNumber(g) * c).Round();
}

std::int32_t Ship::BoostForLevel(std::int32_t level) {
    if (level < 25) return 0;
    if (level < 50) return 10;
    if (level < 100) return 20;
    // 150 to 199 keeps the 30 of the range below: the next step comes with level 200.
    if (level < 200) return 30;
    return 40;
}

float Ship::SpeedInSecondsForLevel(std::int32_t level) const {
    const float boost = static_cast<float>(BoostForLevel(level));
    // Dividing raises the rate, not the time, by the percentage: 6 s at level 50 (boost 20)
    // becomes 6 / 1.2 = 5 s.
    return speedInSeconds / (1.0f + boost / 100.0f);
}

LargeNumber Ship::HealthForLevel(std::int32_t level) const {
    // Level 1 adds no upgrade and gives the authored health.
    return LargeNumber(health + healthUpgrade * static_cast<float>(level - 1));
}

LargeNumber Ship::DamageForLevel(std::int32_t level) const {
    return LargeNumber(damage + damageUpgrade * static_cast<float>(level - 1));
}

LargeNumber Ship::DamagePerSecondForLevel(std::int32_t level) const {
    return DamageForLevel(level) / LargeNumber(reloadInSeconds);
}

std::string Ship::SizeText(Size size) {
    switch (size) {
        case Size::Small:
            return "Small Boat";
        case Size::Medium:
            return "Medium Boat";
        case Size::Large:
            return "Large Boat";
        case Size::XLarge:
            return "Huge Boat";
    }
    return "";
}

Ship::SaveMap Ship::Save() const {
    // Writes found() rather than the flag, so the starter ship is saved as 1.
    return {{"found", found() ? 1 : 0}, {"shipCardsCount", _shipCardsCount}};
}

void Ship::CheckSaved(const SaveMap& data) const {
    if (auto it = data.find("shipCardsCount"); it != data.end())
        if (it->second < 0 || it->second > std::numeric_limits<std::int32_t>::max())
            throw std::runtime_error("ship " + name() + ": " + std::to_string(it->second) +
                                     " is no count of cards");
}

void Ship::Load(const SaveMap& data) {
    CheckSaved(data);
    // Sets the flag directly, so loading never triggers onFound.
    if (auto it = data.find("found"); it != data.end()) _found = it->second == 1;
    if (auto it = data.find("shipCardsCount"); it != data.end())
        _shipCardsCount = static_cast<std::int32_t>(it->second);
}

}  // namespace Scripts::Data
