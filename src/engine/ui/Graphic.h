#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Color.h"

namespace engine {

// Material of a drawn element: the renderer draws "Gray" elements desaturated.
enum class Material { Normal, Gray };

// Anything the renderer draws: a colour with alpha and a material.
class Graphic : public Component {
public:
    Color color;
    Material material = Material::Normal;
    bool raycastTarget = true;  // takes pointer input for the button on the same object
};

}  // namespace engine
