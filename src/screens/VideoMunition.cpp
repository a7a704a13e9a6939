/*
 * Shows the munition count through the shared number formatting, then opens the overlay.
 */
#include "screens/VideoMunition.h"

#include "core/Utils.h"
#include "engine/ui/Text.h"

namespace Scripts::Screens::Overlay {

void VideoMunition::Show(std::int32_t munition) {
    if (txtMunition) txtMunition->SetText(Utils::FormatNumber(static_cast<double>(munition)));
    Open();
}

}  // namespace Scripts::Screens::Overlay
