/*
 * Fills a purchase prompt and holds the caller's action until the confirm button runs it. Show
 * stores the action, writes amount and price into the texts and only then opens the overlay.
 */
#include "screens/ShopConfirmScreen.h"

#include "core/TextFormat.h"
#include "core/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"

namespace Scripts::Screens::Overlay {

void ShopConfirmScreen::Awake() {
    OverlayBase::Awake();
    if (btnConfirm) btnConfirm->AddListener([this] { Confirm(); });
}

void ShopConfirmScreen::Show(const LargeNumber& value, const std::string& sprite, std::int32_t price,
                             std::function<void()> callback) {
    confirmAction = std::move(callback);
    if (txtValue)
        txtValue->text()->SetText(TextFormat::Fill(txtValue->originalText(), Utils::FormatNumber(value)));
    // Fills the original text, not the displayed one, so a second Show replaces the old price.
    if (txtConfirm) txtConfirm->text()->SetText(TextFormat::Fill(txtConfirm->originalText(), price));
    if (image) image->sprite = sprite;
    Open();
}

void ShopConfirmScreen::Confirm() {
    // With an empty callback the screen just closes.
    if (confirmAction) confirmAction();
    Close();
}

}  // namespace Scripts::Screens::Overlay
