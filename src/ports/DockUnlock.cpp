#include "ports/DockUnlock.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ports/PortMap.h"
#include "screens/AnimationClose.h"
#include "screens/AnimationOpen.h"

namespace Scripts::Screens::Overlay {

const char* DockUnlock::HeaderText(Data::Ship::Size shipSize) {
    switch (shipSize) {
        case Data::Ship::Size::Small: return "Small Dock Unlocked!";
        case Data::Ship::Size::Medium: return "Medium Dock Unlocked!";
        case Data::Ship::Size::Large: return "Large Dock Unlocked!";
        case Data::Ship::Size::XLarge: return "Huge Dock Unlocked!";
    }
    return "";
}

void DockUnlock::Awake() {
    if (btnClose) btnClose->AddListener([this] { Close(); });
}

void DockUnlock::Show(Port::PortMap& portMapBought) {
    engine::GameObject& panel = rectTransform ? *rectTransform : gameObject();
    AnimationOpen(panel, !gameObject().activeSelf(), false);
    portMap_ = &portMapBought;
    if (image && portMapBought.dock) {
        image->sprite = portMapBought.dock->sprite;
        image->SetNativeSize();
    }
    // Docks carry no lootbox until lootboxes exist, so the wrapper stays hidden for now.
    if (lootboxWrapper) lootboxWrapper->SetActive(portMapBought.lootBox != nullptr);
    if (header) header->SetText(HeaderText(portMapBought.shipSize));
    gameObject().SetActive(true);
}

void DockUnlock::Close() {
    // A dock with a lootbox opens the lootbox screen with it here, once that screen exists.
    engine::GameObject& panel = rectTransform ? *rectTransform : gameObject();
    engine::GameObject* screen = &gameObject();
    AnimationClose(panel, [screen] { screen->SetActive(false); }, true);
}

}  // namespace Scripts::Screens::Overlay
