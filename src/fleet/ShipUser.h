#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "core/LargeNumber.h"

namespace Scripts::Data {
class Ship;
}

namespace Scripts::Controller {
class ShipUserController;
}

namespace Scripts::Ship {

class ShipDock;

// One ship the player owns: its kind plus level, dock and fight slot, with the next upgrade's
// price and the income per second cached. Owned ships live in the fleet registry; the only way
// to make one is ShipUserController::Create, so every owned ship is in the fleet from birth.
class ShipUser {
public:
    using SaveMap = std::map<std::string, std::int64_t>;
    // Only the fleet registry constructs owned ships.
    class Key {
        friend class Controller::ShipUserController;
        Key() = default;
    };
    static constexpr std::array<std::int32_t, 5> levelRanges{25, 50, 100, 150, 200};

    explicit ShipUser(Key);

    // Unique for the whole run, never reused: what a ShipRef finds the ship by. A load that
    // renews this ship in place keeps it.
    [[nodiscard]] std::uint64_t serial() const noexcept { return serial_; }
    // Back to a ship just made (level 1, no kind, no dock or slot), keeping the serial; the fleet
    // does this before loading a saved entry into a ship it already holds.
    void Renew(Key key);

    std::int64_t portTime = 0;   // when the ship was last docked (written by the dock); 0: never
    ShipDock* port = nullptr;    // the dock holding it; null while in the inventory
    std::int32_t fightSlot = 0;  // 0: in no fight slot

    [[nodiscard]] std::int64_t buyTime() const { return buyTime_; }
    [[nodiscard]] std::int32_t level() const { return level_; }
    [[nodiscard]] const LargeNumber& UpgradePrice() const { return upgradePrice_; }
    [[nodiscard]] const LargeNumber& RevenuePerSecond() const { return revenuePerSecond_; }

    void SetShip(Data::Ship* ship);
    [[nodiscard]] Data::Ship* getShip() const { return ship_; }
    // Records the purchase now and raises the kind's buy event.
    void SetBuyed();
    // Leaves the fleet. The object stays valid until the registry's next frame.
    void Sell();
    // No maximum check and no payment here: the caller checks CanUpgrade and pays.
    void Upgrade();
    [[nodiscard]] bool CanUpgrade() const;
    // From level 20 a docked ship sails by itself and earns while the game is closed.
    [[nodiscard]] bool AutoRun() const { return level_ >= 20; }
    [[nodiscard]] bool activeFight() const { return fightSlot > 0; }

    [[nodiscard]] LargeNumber Capacity() const;
    [[nodiscard]] LargeNumber Health() const;
    [[nodiscard]] LargeNumber Damage() const;
    [[nodiscard]] LargeNumber DamagePerSecond() const;
    [[nodiscard]] float SpeedInSeconds() const;
    [[nodiscard]] float ReloadInSeconds() const;

    // Bounds of the level bar on the ship info screen.
    [[nodiscard]] std::int32_t GetNextLevelRange() const;
    [[nodiscard]] std::int32_t GetCurrentLevelRange() const;

    // "ship", "buyTime", "level", "fightSlot", "portTime", and when docked "port" and
    // "lastMapUpdate" (milliseconds into the loop).
    [[nodiscard]] SaveMap Save() const;
    // Throws std::runtime_error when a saved entry holds what no play can make: "ship", "level"
    // or "buyTime" missing, a level below 1, a number that does not fit its field.
    static void CheckSaved(const SaveMap& data);
    // Throws as CheckSaved does, and when "ship" names no kind. A level above the kind's
    // maxLevel is lowered to it (content may lower a maximum); a "port" that no dock bears
    // leaves the ship in the inventory; both with a warning.
    void Load(const SaveMap& data);

private:
    [[nodiscard]] const Data::Ship& Kind() const;
    void Calc();
    void Dock(const SaveMap& data);

    std::uint64_t serial_ = 0;
    std::int64_t buyTime_ = 0;
    Data::Ship* ship_ = nullptr;
    std::int32_t level_ = 1;
    LargeNumber upgradePrice_ = LargeNumber::One();
    LargeNumber revenuePerSecond_ = LargeNumber::One();
};

}  // namespace Scripts::Ship
