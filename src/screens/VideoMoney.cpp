/*
 * Writes the credits into the text's original template before opening the overlay, so it appears
 * already filled in.
 */
#include "screens/VideoMoney.h"

#include "core/TextFormat.h"
#include "core/Utils.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"

namespace Scripts::Screens::Overlay {

void VideoMoney::Show(const LargeNumber& credits) {
    if (txtCredits)
        txtCredits->text()->SetText(
            TextFormat::Fill(txtCredits->originalText(), Utils::FormatNumber(credits)));
    Open();
}

}  // namespace Scripts::Screens::Overlay
