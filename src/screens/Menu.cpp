/*
 * Passes the current item on to the menu buttons, and uses fightActive, which MenuItem sets, to
 * choose the view that Close returns to.
 */
#include "screens/Menu.h"

#include "engine/GameObject.h"
#include "screens/MenuItem.h"

namespace Scripts::Ui {

void Menu::Awake() {
    items = gameObject().GetComponentsInChildren<MenuItem>(true);
    Activate(Item::Map);
}

void Menu::Activate(Item item) {
    for (MenuItem* menuItem : items) menuItem->Activate(item);
}

void Menu::Close() {
    Activate(fightActive ? Item::Fight : Item::Map);
    ShowTopBar(!fightActive);
}

void Menu::ShowTopBar(bool visible) {
    if (topBar) topBar->SetActive(visible);
}

}  // namespace Scripts::Ui
