/*
 * Awake hides every registered screen, while HideAll on its own passes over those that survive a
 * menu change.
 */
#include "screens/OverlayScreen.h"

namespace Scripts::Screens::Overlay {

void OverlayScreen::Awake() {
    for (const Entry& entry : screens_)
        if (entry.survivesMenuChange) entry.screen->HideNow();
    HideAll();
}

void OverlayScreen::HideAll() {
    for (const Entry& entry : screens_)
        if (!entry.survivesMenuChange) entry.screen->HideNow();
}

}  // namespace Scripts::Screens::Overlay
