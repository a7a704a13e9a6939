#pragma once
#include "engine/Component.h"

namespace engine {

// Multiplies the alpha of everything under its object; the renderer applies it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;  // false: no button under it takes input
};

}  // namespace engine
