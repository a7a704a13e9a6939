#pragma once
#include "screens/OverlayBase.h"

namespace Scripts::Screens::Overlay {

// The premium shop: the offers (ShopItem) and the not-enough-premium error panel inside it.
class ShopScreen : public OverlayBase {
public:
    engine::GameObject* rectTransformError = nullptr;

    ShopScreen() : OverlayBase(OverlayStyles::HidesAtOnce) {}

    void Awake() override;
    // Opened from the Shop menu item, which it marks current.
    void Show();
    // Back to the menu's base view; the shop is gone at once while its closing sound plays.
    void Close() override;
    // The error panel pops, stays a second and shrinks away; both its sounds start now.
    void ShowError();

    static constexpr float kErrorStaySeconds = 1.0f;
};

}  // namespace Scripts::Screens::Overlay
