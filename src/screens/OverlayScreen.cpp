#include "screens/OverlayScreen.h"

#include "engine/GameObject.h"
#include "persistence/WelcomeBack.h"
#include "ports/DockUnlock.h"

namespace Scripts::Screens::Overlay {
namespace {
void Hide(engine::Component* screen) {
    if (screen) screen->gameObject().SetActive(false);
}
}  // namespace

void OverlayScreen::Awake() {
    Hide(welcomeBack);
    HideAll();
}

void OverlayScreen::HideAll() {
    // Registry order; welcomeBack is left as it is.
    Hide(dockUnlock);
}

}  // namespace Scripts::Screens::Overlay
