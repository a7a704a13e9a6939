#pragma once
#include "core/Latest.h"

namespace Scripts::Port {

class PortMap;

// The screen that greets a dock the player has just bought. The overlay screens implement it
// (DockUnlock), so a dock opens it without including the screens.
class DockBought : public Latest<DockBought> {
public:
    virtual void Show(PortMap& portMapBought) = 0;

    [[nodiscard]] static DockBought* Find() { return Current(); }

protected:
    ~DockBought() = default;
};

}  // namespace Scripts::Port
