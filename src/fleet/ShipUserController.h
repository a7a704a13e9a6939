#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/Ship.h"
#include "fleet/ShipUser.h"

namespace Scripts::Controller {

// The fleet: every owned ship, in the order they joined (the order of the save array and of
// every list built from it). The registry owns the ships.
class ShipUserController : public Singleton<ShipUserController> {
public:
    static constexpr const char* kClassName = "Scripts.Controller.ShipUserController";
    using SaveArray = std::vector<Ship::ShipUser::SaveMap>;

    // A new owned ship (level 1, no kind yet), appended to the fleet.
    Ship::ShipUser* Create();
    void Add(std::unique_ptr<Ship::ShipUser> shipUser);
    // Takes the first occurrence out of the fleet; a ship still docked is undocked first. The
    // object itself lives until this controller's next frame, so a walk over a copy of All()
    // never meets a freed ship. Unknown ships change nothing.
    void Remove(const Ship::ShipUser* shipUser);
    [[nodiscard]] std::vector<Ship::ShipUser*> BySize(Data::Ship::Size showSize) const;
    [[nodiscard]] std::vector<Ship::ShipUser*> All() const;

    // The fleet's ship with that serial (ShipUser::serial), or null: a ship taken out of the
    // fleet is never found, even while it waits for the next frame to be freed.
    [[nodiscard]] Ship::ShipUser* Find(std::uint64_t serial) const;

    [[nodiscard]] SaveArray Save() const;
    // Replaces the fleet by the saved ships, in array order. A saved entry of the same kind and
    // purchase time as a ship already held renews that ship in place (its serial, so every
    // ShipRef to it, stays valid): a resume reloads the file it saved at the pause, and a screen
    // open over the pause goes on working on the same ship. Ships the save does not have leave
    // the fleet. Throws on the first bad entry; the ships before it stay in the new fleet.
    void Load(const SaveArray& ships);

    void Update() override;

private:
    void Retire(std::unique_ptr<Ship::ShipUser> shipUser);
    // The first of `previous` that the saved entry describes, taken out of it; null when none.
    static std::unique_ptr<Ship::ShipUser> TakeSame(std::vector<std::unique_ptr<Ship::ShipUser>>& previous,
                                                    const Ship::ShipUser::SaveMap& data);

    std::vector<std::unique_ptr<Ship::ShipUser>> shipsUser;
    std::vector<std::unique_ptr<Ship::ShipUser>> retired_;
};

}  // namespace Scripts::Controller
