#pragma once
#include <cstdint>

#include "screens/OverlayBase.h"

namespace engine {
class Text;
}

namespace Scripts::Screens::Overlay {

// Confirms the munition a watched video gave; a tap anywhere on it closes it (its close button
// is the screen's own).
class VideoMunition : public OverlayBase {
public:
    VideoMunition() : OverlayBase(OverlayStyles::Standard) {}

    engine::Text* txtMunition = nullptr;

    void Show(std::int32_t munition);
};

}  // namespace Scripts::Screens::Overlay
