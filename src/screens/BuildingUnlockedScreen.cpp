/*
 * Show fills in the picture, name and hint before opening the screen, and keeps the follow-up
 * action for Closed to run once.
 */
#include "screens/BuildingUnlockedScreen.h"

#include <utility>

#include "core/TextFormat.h"
#include "data/Building.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"

namespace Scripts::Screens::Overlay {

void BuildingUnlockedScreen::Show(const Data::Building& building, std::function<void()> afterClose, Next next) {
    callback = std::move(afterClose);
    // At most one hint shows; Next::Nothing hides both.
    if (txtTapBuilding) txtTapBuilding->SetActive(next == Next::TapTheBuilding);
    if (txtOpensOnClose) txtOpensOnClose->SetActive(next == Next::OpensOnClose);
    if (image) {
        image->sprite = building.image;
        image->SetNativeSize();
    }
    // Filled from the original text, not the displayed one, so the placeholder is still there for
    // the next building.
    if (txtName && txtName->text())
        txtName->text()->SetText(TextFormat::Fill(txtName->originalText(), building.buildingName));
    Open();
}

void BuildingUnlockedScreen::Closed() {
    // Taken first: the action may open a screen that shows this one again.
    if (auto after = std::exchange(callback, nullptr)) after();
}

}  // namespace Scripts::Screens::Overlay
