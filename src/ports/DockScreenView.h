#pragma once
#include "data/Ship.h"

namespace Scripts::Port {

// The dock screen as an empty dock's "Add Ship" button sees it. The screens implement it
// (DockScreen), so a dock opens the shop of its own size without including the screens.
class DockScreenView {
public:
    virtual void ShowForDock(Data::Ship::Size dockSize) = 0;

protected:
    ~DockScreenView() = default;
};

}  // namespace Scripts::Port
