/*
 * Makes a click on this object's button show the settings screen, looked up at each click; a
 * missing screen makes the click do nothing.
 */
#include "services/SettingsButton.h"

#include "engine/ui/Button.h"
#include "screens/OverlayScreen.h"
#include "services/Settings.h"

namespace Scripts::Ui {

void SettingsButton::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->AddListener([] {
            auto* overlays = Screens::Overlay::OverlayScreen::Instance();
            if (overlays && overlays->settings) overlays->settings->Show();
        });
}

}  // namespace Scripts::Ui
