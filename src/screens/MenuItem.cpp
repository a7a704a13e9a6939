/*
 * Turns a press on a menu button into a change of view. Click marks its item as current on the
 * whole menu, then runs the matching Open method, which hides the overlays and shows its own
 * target. Map and Fight also switch fightActive, the base view that Menu::Close falls back to; the
 * other items leave it alone and open over it.
 */
#include "screens/MenuItem.h"

#include "core/GameEvent.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "fight/FightMap.h"
#include "screens/BonusMoney.h"
#include "screens/DockScreen.h"
#include "screens/OverlayScreen.h"
#include "screens/ShopScreen.h"

namespace Scripts::Ui {

void MenuItem::Awake() {
    btn = GetComponent<engine::Button>();
    if (btn) btn->AddListener([this] { Click(); });
    menu = gameObject().GetComponentInParent<Menu>();
}

void MenuItem::Click() {
    // MapBuilding calls Click directly, without going through the button, so the locked state has
    // to be tested here as well.
    if (btn && !btn->interactable()) return;
    // The marker doubles as state: while it is visible the item is current, and another press does
    // nothing.
    if (active && active->activeSelf()) return;
    // The Open methods use menu without a check and rely on this test.
    if (!menu) return;
    menu->Activate(item);
    switch (item) {
        case Menu::Item::Shop:
            OpenShop();
            break;
        case Menu::Item::Dock:
            OpenDock();
            break;
        case Menu::Item::Booster:
            OpenBooster();
            break;
        case Menu::Item::Map:
            OpenMap();
            break;
        case Menu::Item::Fight:
            OpenFight();
            break;
    }
}

void MenuItem::Activate(Menu::Item current) {
    if (active) active->SetActive(current == item);
}

void MenuItem::Check(bool enabled) {
    if (lockOverlay) lockOverlay->SetActive(!enabled);
    if (btn) btn->SetInteractable(enabled);
}

void MenuItem::OpenMap() {
    // Tested before the flag changes, so the fade runs when leaving the fight map but not when an
    // overlay closes over the start map.
    if (menu->fightActive) RaiseFade();
    menu->fightActive = false;
    if (menu->fightMap) menu->fightMap->Hide();
    menu->ShowTopBar(true);
    if (auto* overlays = Screens::Overlay::OverlayScreen::Instance()) overlays->HideAll();
}

void MenuItem::OpenFight() {
    if (auto* overlays = Screens::Overlay::OverlayScreen::Instance()) overlays->HideAll();
    if (!menu->fightActive) RaiseFade();
    menu->fightActive = true;
    if (menu->fightMap) menu->fightMap->Show();
    menu->ShowTopBar(false);
}

void MenuItem::OpenShop() {
    auto* overlays = Screens::Overlay::OverlayScreen::Instance();
    if (!overlays) return;
    overlays->HideAll();
    if (overlays->shopScreen) overlays->shopScreen->Show();
    menu->ShowTopBar(true);
}

void MenuItem::OpenDock() {
    auto* overlays = Screens::Overlay::OverlayScreen::Instance();
    if (!overlays) return;
    overlays->HideAll();
    if (!overlays->dockScreen) {
        // Click has already marked Dock as current; Close moves the marker back to the base view.
        menu->Close();
        return;
    }
    overlays->dockScreen->Show(Screens::Overlay::DockScreen::View::Dock);
    menu->ShowTopBar(true);
}

void MenuItem::OpenBooster() {
    auto* overlays = Screens::Overlay::OverlayScreen::Instance();
    if (!overlays) return;
    overlays->HideAll();
    if (overlays->bonusMoney) overlays->bonusMoney->Show();
}

void MenuItem::RaiseFade() {
    if (fadeEvent) fadeEvent->Rais();
}

}  // namespace Scripts::Ui
