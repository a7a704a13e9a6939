#pragma once
#include "engine/Component.h"

namespace engine {

// Clips the children of its object to the object's rectangle (scroll views, list viewports).
// Pointer input follows the clip too: a child scrolled out of the view takes no clicks.
class Mask : public Component {
public:
    bool showMaskGraphic = true;  // false: the object's own image only shapes the clip
};

}  // namespace engine
