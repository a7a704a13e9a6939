/*
 * Hides the registered screens together and passes a finished load on to those that are open.
 */
#include "screens/OverlayScreen.h"

namespace Scripts::Screens::Overlay {

void OverlayScreen::Awake() {
    // HideAll skips the screens that survive a menu change, so they are hidden here first;
    // together the two passes start with no overlay showing.
    for (const Entry& entry : screens_)
        if (entry.survivesMenuChange) entry.screen->HideNow();
    HideAll();
}

void OverlayScreen::HideAll() {
    for (const Entry& entry : screens_)
        if (!entry.survivesMenuChange) entry.screen->HideNow();
}

void OverlayScreen::GameLoaded() {
    for (const Entry& entry : screens_)
        if (entry.screen->gameObject().activeSelf()) entry.screen->OnGameLoaded();
}

std::vector<OverlayBase*> OverlayScreen::Registered() const {
    std::vector<OverlayBase*> screens;
    screens.reserve(screens_.size());
    for (const Entry& entry : screens_) screens.push_back(entry.screen);
    return screens;
}

}  // namespace Scripts::Screens::Overlay
