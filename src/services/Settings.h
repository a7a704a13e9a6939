#pragma once
#include "screens/OverlayBase.h"
#include "services/SaveTransferPanel.h"

namespace Scripts::Screens::Overlay {

// The settings screen: the music, sound-effect and notification toggles, and the save's export
// and import. Opened from the top
// bar's gear. Its close button is the overlay's own; closing hides it at once (nothing on it can
// be tapped while it shrinks), with the shrink and the closing sound still played.
class Settings : public OverlayBase {
public:
    // The save row (export and import); may be missing from a layout.
    SaveTransferPanel* saveTransfer = nullptr;

    Settings() : OverlayBase(OverlayStyles::HidesAtOnce) {}

    void Show() {
        // The last export's or import's message belongs to that visit.
        if (saveTransfer) saveTransfer->Refresh();
        Open();
    }
};

}  // namespace Scripts::Screens::Overlay
