#pragma once
#include <cstdint>

namespace Scripts::Data {
class Ship;
}

namespace Scripts::Ship {

class ShipUser;

// A dock as the fleet sees it. The ports implement it (PortMap), so an owned ship can dock, save
// where it is and leave its dock without the fleet including the ports.
class ShipDock {
public:
    // The number the save file stores for the dock.
    [[nodiscard]] virtual int Id() const = 0;
    [[nodiscard]] virtual bool HasShip() const = 0;
    // Whether a ship of that kind may lie here by the rules: the dock is bought and of its size.
    [[nodiscard]] virtual bool Accepts(const Data::Ship& kind) const = 0;
    // Seconds into the sailing loop of the ship it holds; 0 while it holds none.
    [[nodiscard]] virtual float LoopTime() const = 0;
    // lastMapUpdate: seconds into the round trip where the first loop resumes (0 for a new ship).
    virtual void SetShip(ShipUser* userShip, float lastMapUpdate) = 0;
    virtual void RemoveShip() = 0;

protected:
    ~ShipDock() = default;
};

}  // namespace Scripts::Ship
