#pragma once
#include "core/Singleton.h"

namespace Scripts::Screens::Overlay {

class DockUnlock;
class WelcomeBack;

// The registry of the overlay screens; screens reach each other through it. Fields are kept in
// the registry's order, which is also the order HideAll walks.
class OverlayScreen : public Singleton<OverlayScreen> {
public:
    static constexpr const char* kClassName = "Scripts.Screens.Overlay.OverlayScreen";

    DockUnlock* dockUnlock = nullptr;
    WelcomeBack* welcomeBack = nullptr;

    void Awake() override;

    // Hides every registered screen at once, without animation or sound, except the
    // offline-earnings screen: it is the only one that survives a menu change.
    void HideAll();
};

}  // namespace Scripts::Screens::Overlay
