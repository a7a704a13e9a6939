#include "screens/RewardPopupScreen.h"

#include <utility>

#include "core/TextFormat.h"
#include "core/Utils.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"

namespace Scripts::Screens::Overlay {

void RewardPopupScreen::Show(const LargeNumber& value, const std::string& sprite,
                             std::function<void()> callback) {
    confirmAction = std::move(callback);
    if (txtValue)
        txtValue->text()->SetText(TextFormat::Fill(txtValue->originalText(), Utils::FormatNumber(value)));
    if (image) image->sprite = sprite;
    Open();
}

void RewardPopupScreen::Close() {
    // Taken out first: the action may open this popup again with a new one.
    if (auto action = std::exchange(confirmAction, nullptr)) action();
    OverlayBase::Close();
}

}  // namespace Scripts::Screens::Overlay
