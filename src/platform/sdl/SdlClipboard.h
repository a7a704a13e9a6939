#pragma once
#include "engine/services/Clipboard.h"

namespace platform {

// The system clipboard through SDL (X11, Wayland, Windows, Android, ...): what the player copies
// out of the game lands where other programs can paste it. Needs SDL's video subsystem running,
// so the window installs it for its lifetime.
class SdlClipboard : public engine::Clipboard {
public:
    [[nodiscard]] std::string GetText() override;
    void SetText(const std::string& text) override;
};

}  // namespace platform
