#pragma once
#include "screens/OverlayBase.h"

namespace Scripts::Screens::Overlay {

// The settings screen: the music, sound-effect and notification toggles. Opened from the top
// bar's gear. Its close button is the overlay's own; closing hides it at once (nothing on it can
// be tapped while it shrinks), with the shrink and the closing sound still played.
class Settings : public OverlayBase {
public:
    Settings() : OverlayBase(OverlayStyles::HidesAtOnce) {}

    void Show() { Open(); }
};

}  // namespace Scripts::Screens::Overlay
