#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/Vec2.h"

namespace engine {

// A sprite drawn into the object's rectangle. A fill below 1 draws only part of it.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Radial };

    std::string sprite;  // name of an SVG/PNG under assets/sprites, without extension; empty: plain colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
    bool preserveAspect = false;

    // Natural size of a sprite in canvas units; the front-end installs the lookup.
    [[nodiscard]] Vec2 NaturalSize() const;
    // Sizes the rectangle to the sprite's natural size (both anchors must coincide).
    void SetNativeSize();
    void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : amount > 1 ? 1 : amount; }

    using SizeLookup = Vec2 (*)(const std::string& sprite);
    static void InstallSizeLookup(SizeLookup lookup);
};

}  // namespace engine
