/*
 * Shows a bought dock with its picture and size headline, and hands over its lootbox on closing.
 * Show keeps a pointer to the PortMap and Close reads the lootbox through it, so the PortMap has
 * to live at least until the screen is closed.
 */
#include "screens/DockUnlock.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ports/PortMap.h"
#include "screens/LootboxOpen.h"
#include "screens/OverlayScreen.h"

namespace Scripts::Screens::Overlay {

const char* DockUnlock::HeaderText(Data::Ship::Size shipSize) {
    switch (shipSize) {
        case Data::Ship::Size::Small:
            return "Small Dock Unlocked!";
        case Data::Ship::Size::Medium:
            return "Medium Dock Unlocked!";
        case Data::Ship::Size::Large:
            return "Large Dock Unlocked!";
        case Data::Ship::Size::XLarge:
            return "Huge Dock Unlocked!";
    }
    return "";
}

void DockUnlock::Show(Port::PortMap& portMapBought) {
    portMap_ = &portMapBought;
    if (image && portMapBought.dock) {
        image->sprite = portMapBought.dock->sprite;
        image->SetNativeSize();
    }
    lootboxPending_ = portMapBought.lootBox != nullptr;
    if (lootboxWrapper) lootboxWrapper->SetActive(lootboxPending_);
    if (header) header->SetText(HeaderText(portMapBought.shipSize));
    Open();
}

void DockUnlock::Close() {
    // The flag makes this a one-time step: portMap_ stays set after closing, so without the flag a
    // second Close would open the same lootbox again.
    if (lootboxPending_ && portMap_ && portMap_->lootBox) {
        auto* overlays = OverlayScreen::Instance();
        if (overlays && overlays->lootboxOpen) overlays->lootboxOpen->Show({portMap_->lootBox});
    }
    lootboxPending_ = false;
    OverlayBase::Close();
}

}  // namespace Scripts::Screens::Overlay
