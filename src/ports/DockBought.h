#pragma once
#include "core/Latest.h"
#include "data/LootboxPayout.h"

namespace Scripts::Port {

class PortMap;

// The screen that greets a dock the player has just bought. The overlay screens implement it
// (DockUnlock), so a dock opens it without including the screens.
class DockBought : public Latest<DockBought> {
public:
    // `chest`: the dock's lootbox, paid with the purchase (none for a dock without one).
    virtual void Show(PortMap& portMapBought, Data::LootboxPayout chest) = 0;

    [[nodiscard]] static DockBought* Find() { return Current(); }

protected:
    ~DockBought() = default;
};

}  // namespace Scripts::Port
