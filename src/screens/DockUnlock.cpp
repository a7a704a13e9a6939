#include "screens/DockUnlock.h"

#include <utility>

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

void DockUnlock::Show(Port::PortMap& portMapBought, Data::LootboxPayout chest) {
    portMap_ = &portMapBought;
    if (image && portMapBought.dock) {
        image->sprite = portMapBought.dock->sprite;
        image->SetNativeSize();
    }
    chest_ = std::move(chest);
    if (lootboxWrapper) lootboxWrapper->SetActive(!chest_.boxes.empty());
    if (header) header->SetText(HeaderText(portMapBought.shipSize));
    Open();
}

void DockUnlock::Close() {
    Data::LootboxPayout chest = std::exchange(chest_, {});
    if (!chest.boxes.empty()) {
        auto* overlays = OverlayScreen::Instance();
        if (overlays && overlays->lootboxOpen) overlays->lootboxOpen->Show(std::move(chest));
    }
    OverlayBase::Close();
}

}  // namespace Scripts::Screens::Overlay
