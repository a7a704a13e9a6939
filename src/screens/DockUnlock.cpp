#include "screens/DockUnlock.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ports/PortMap.h"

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

// A dock with a lootbox will open the lootbox screen from Close, once that screen exists.
void DockUnlock::Show(Port::PortMap& portMapBought) {
    portMap_ = &portMapBought;
    if (image && portMapBought.dock) {
        image->sprite = portMapBought.dock->sprite;
        image->SetNativeSize();
    }
    // Docks carry no lootbox until lootboxes exist, so the wrapper stays hidden for now.
    if (lootboxWrapper) lootboxWrapper->SetActive(portMapBought.lootBox != nullptr);
    if (header) header->SetText(HeaderText(portMapBought.shipSize));
    Open();
}

}  // namespace Scripts::Screens::Overlay
