#pragma once
#include <cstdint>

namespace Scripts::Ship {

class ShipUser;

// A screen's or a card's hold on an owned ship. Every resume reloads the save: the load renews
// the fleet's ships in place where the save still has them and drops the others, and a sale
// drops one at any moment, so a pointer taken before may name a ship that is gone. A ShipRef
// keeps the ship's serial instead and looks it up in the fleet at every use: get() answers the
// fleet's ship, or null once that ship has left the fleet, never a freed or retired object.
class ShipRef {
public:
    ShipRef() = default;
    explicit ShipRef(const ShipUser* ship) noexcept;

    // The ship while it is in the fleet, else null (also when the ref is empty).
    [[nodiscard]] ShipUser* get() const;
    [[nodiscard]] bool empty() const noexcept { return serial_ == 0; }
    void reset() noexcept { serial_ = 0; }
    // True when this ref names that ship (never for a null ship).
    [[nodiscard]] bool Is(const ShipUser* ship) const noexcept;

private:
    std::uint64_t serial_ = 0;
};

}  // namespace Scripts::Ship
