/*
 * Closes the menu, if one is set, before the notice itself.
 */
#include "screens/ComingSoon.h"

#include "screens/Menu.h"

namespace Scripts::Screens::Overlay {

void ComingSoon::Close() {
    if (menu) menu->Close();
    OverlayBase::Close();
}

}  // namespace Scripts::Screens::Overlay
