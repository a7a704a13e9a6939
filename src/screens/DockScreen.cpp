#include "screens/DockScreen.h"

#include <vector>

#include "core/TextFormat.h"
#include "core/TutorialStep.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "screens/Menu.h"
#include "screens/ShipInventory.h"
#include "screens/ShipShop.h"

namespace Scripts::Screens::Overlay {
namespace {

using Size = Data::Ship::Size;

constexpr Size kSizes[] = {Size::Small, Size::Medium, Size::Large, Size::XLarge};

// Works on the button's target graphic, or on its own Image component when no target is set. The
// colour stays white, so a change shows only in the alpha.
void Tint(engine::Button* button, float alpha) {
    if (!button) return;
    engine::Image* image =
        button->targetGraphic ? button->targetGraphic : button->GetComponent<engine::Image>();
    if (image) image->color = {1, 1, 1, alpha};
}

void SetSprite(engine::Button* button, const std::string& sprite) {
    if (!button) return;
    engine::Image* image =
        button->targetGraphic ? button->targetGraphic : button->GetComponent<engine::Image>();
    if (image) image->sprite = sprite;
}

// Whether the shop's tab of this size has a ship its cards pay for.
bool SellsOne(Size size) {
    auto* catalogue = Controller::ShipController::Instance();
    if (!catalogue) return false;
    for (const Data::Ship* kind : catalogue->BySize(size))
        if (kind->found() && kind->shipCardsCount() >= kind->price) return true;
    return false;
}

}  // namespace

std::string DockScreen::DockInfoText(Size size, int empty) {
    // The player reads this as a count: it says how many bought docks of the size wait for a ship.
    const char* name = "";
    switch (size) {
        case Size::Small:
            name = "small";
            break;
        case Size::Medium:
            name = "medium";
            break;
        case Size::Large:
            name = "large";
            break;
        case Size::XLarge:
            name = "huge";
            break;
    }
    return TextFormat::Fill("Empty {0} docks: {1:n0}", name, empty);
}

void DockScreen::Awake() {
    OverlayBase::Awake();
    const std::pair<engine::Button*, Size> tabs[] = {
        {tabSmall, Size::Small}, {tabMedium, Size::Medium}, {tabLarge, Size::Large}, {tabBig, Size::XLarge}};
    // The init capture copies the size into the lambda, so the listener does not depend on this
    // local array after Awake returns.
    for (auto [tab, size] : tabs)
        if (tab) tab->AddListener([this, size = size] { SetSize(size); });
    if (btnDock) btnDock->AddListener([this] { SetView(View::Dock); });
    if (btnInventory) btnInventory->AddListener([this] { SetView(View::Inventory); });
}

engine::Button* DockScreen::Tab(Size size) const {
    switch (size) {
        case Size::Small:
            return tabSmall;
        case Size::Medium:
            return tabMedium;
        case Size::Large:
            return tabLarge;
        case Size::XLarge:
            return tabBig;
    }
    return nullptr;
}

void DockScreen::SetSize(Size size) {
    for (Size each : kSizes) SetSprite(Tab(each), btnInActive);
    SetSprite(Tab(size), btnActive);
    showSize = size;
    Create();
}

void DockScreen::SetView(View view) {
    showView = view;
    // Both buttons are dimmed to half first, then the one for the current view goes back to full
    // alpha.
    Tint(btnDock, 0.5f);
    Tint(btnInventory, 0.5f);
    Tint(view == View::Dock ? btnDock : btnInventory, 1);
    Create();
}

void DockScreen::Show(View view) {
    // Opening the Shipyard is the step before its shop's purchase, however the player comes in:
    // the building, the menu, or an empty dock's Add Ship. Otherwise the starter ship's cards
    // could be spent in the shop the tutorial has not reached yet.
    Controller::TutorialStep::Done(Controller::TutorialStep::STEP_4);
    if (auto* menu = Ui::Menu::Instance()) menu->Activate(Ui::Menu::Item::Dock);
    const bool hidden = !gameObject().activeSelf();
    // Step 5's arrow stands on the ship the tutorial's cards pay for. Come in by another size's
    // dock, the shop opens on that ship's tab instead of one where nothing can be bought.
    bool moved = false;
    if (Controller::TutorialStep::Step() == Controller::TutorialStep::STEP_5 && !SellsOne(showSize)) {
        for (Size each : kSizes) {
            if (!SellsOne(each)) continue;
            moved = each != showSize;
            showSize = each;
            break;
        }
    }
    SetView(view);
    if (hidden || moved) SetSize(showSize);
    Open();
}

void DockScreen::ShowForDock(Size dockSize) {
    // The size goes first: Show rebuilds from showSize and may pass it to SetSize again, so both
    // then work with the dock's size.
    SetSize(dockSize);
    Show(View::Dock);
}

void DockScreen::Close() {
    if (auto* menu = Ui::Menu::Instance()) menu->Close();
    OverlayBase::Close();
}

void DockScreen::Create() {
    if (showView == View::Dock)
        CreateShop();
    else
        CreateInventory();
    SetInventorySize();
    SetDockInfo();
}

void DockScreen::SetDockInfo() {
    if (!dockInfo) return;
    auto* ports = Controller::PortController::Instance();
    dockInfo->SetText(DockInfoText(showSize, ports ? ports->FreeCount(showSize) : 0));
}

void DockScreen::CreateShop() {
    if (shop) shop->SetActive(true);
    if (inventory) inventory->SetActive(false);
    if (!scrollContent) return;
    auto* catalogue = Controller::ShipController::Instance();
    const std::vector<Data::Ship*> kinds =
        catalogue ? catalogue->BySize(showSize) : std::vector<Data::Ship*>{};
    std::size_t i = 0;
    // The index moves on only for children that have a ShipShop, so other children use up no ship.
    // With 3 kinds and 5 entries, entries 0 to 2 are filled and entries 3 and 4 are hidden.
    for (const auto& child : scrollContent->children()) {
        auto* entry = child->GetComponent<ShipShop>();
        if (!entry) continue;
        const bool used = i < kinds.size();
        // Shown before it is filled, so the entry's tutorial arrow sees its final state.
        child->SetActive(used);
        if (used) entry->SetShip(kinds[i]);
        ++i;
    }
}

void DockScreen::CreateInventory() {
    if (shop) shop->SetActive(false);
    if (inventory) inventory->SetActive(true);
    if (!scrollContentInventory) return;
    for (const auto& child : scrollContentInventory->children()) gameObject().scene().Destroy(*child);
    int shown = 0;
    if (auto* fleet = Controller::ShipUserController::Instance(); fleet && inventoryTemplate) {
        for (Ship::ShipUser* ship : fleet->BySize(showSize)) {
            // A ship with a port is in a dock already and does not belong in this list.
            if (ship->port) continue;
            engine::GameObject& entry = inventoryTemplate->Instantiate(*scrollContentInventory);
            if (auto* item = entry.GetComponent<ShipInventory>()) item->SetShipUser(ship);
            // Numbered in list order, so a script (or a tester) can name the third entry.
            entry.SetName("ShipInventory_" + std::to_string(++shown));
        }
    }
    // Also shown when there is no fleet controller or no template, because the count then stays 0.
    if (emptyInfo) emptyInfo->SetActive(shown == 0);
}

void DockScreen::SetInventorySize() {
    if (!inventorySize) return;
    std::int64_t undocked = 0;
    if (auto* fleet = Controller::ShipUserController::Instance())
        for (Ship::ShipUser* ship : fleet->All())
            if (!ship->port) ++undocked;
    inventorySize->SetText(TextFormat::Fill("{0:n0}", undocked));
}

}  // namespace Scripts::Screens::Overlay
