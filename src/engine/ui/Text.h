#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label. Inline sprite tags of the form <sprite name="Coin"> are drawn as icons.
class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    float fontSize = 40;
    Align alignment = Align::Center;
    bool bold = false;
    Material fontMaterial = Material::Normal;  // outline/shading variant of the font
    // Too wide for its rectangle, a text breaks into lines only where the layout asks for it
    // (prose); any other text, an amount above all, is drawn smaller on its one line instead, so
    // "1.72K" never reads as "1.72" over "K".
    bool wrap = false;

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
