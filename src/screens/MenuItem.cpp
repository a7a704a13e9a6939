#include "screens/MenuItem.h"

#include "core/GameEvent.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "fight/FightMap.h"
#include "screens/OverlayScreen.h"

namespace Scripts::Ui {

void MenuItem::Awake() {
    btn = GetComponent<engine::Button>();
    if (btn) btn->AddListener([this] { Click(); });
    menu = gameObject().GetComponentInParent<Menu>();
    // The shop, dock and boost screens are not in the game yet: their items wait, locked.
    if (!HasScreen(item)) Check(false);
}

bool MenuItem::HasScreen(Menu::Item item) {
    return item == Menu::Item::Map || item == Menu::Item::Fight;
}

void MenuItem::Click() {
    if (btn && !btn->interactable()) return;
    if (active && active->activeSelf()) return;
    if (!menu) return;
    menu->Activate(item);
    switch (item) {
        case Menu::Item::Shop:
            OpenOverlay(true);
            break;
        case Menu::Item::Dock:
            OpenOverlay(true);
            break;
        case Menu::Item::Booster:
            OpenOverlay(false);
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

void MenuItem::OpenOverlay(bool showTopBar) {
    // The screen itself opens here once it is part of the game (see HasScreen).
    if (auto* overlays = Screens::Overlay::OverlayScreen::Instance()) overlays->HideAll();
    if (showTopBar) menu->ShowTopBar(true);
}

void MenuItem::RaiseFade() {
    if (fadeEvent) fadeEvent->Rais();
}

}  // namespace Scripts::Ui
