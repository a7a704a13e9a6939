#pragma once
#include "screens/OverlayBase.h"

namespace Scripts::Ui {
class Menu;
}

namespace Scripts::Screens::Overlay {

// Stands in for the premium shop until the shop is in the game: the Shop building's menu item
// opens this plain notice, so a bought building never leads to a button that does nothing.
class ComingSoon : public OverlayBase {
public:
    Ui::Menu* menu = nullptr;

    ComingSoon() : OverlayBase(OverlayStyles::Standard) {}

    void Show() { Open(); }
    // Back to the base view, as the shop's own close will.
    void Close() override;
};

}  // namespace Scripts::Screens::Overlay
