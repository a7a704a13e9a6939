#pragma once
#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace Scripts::Ui {

// The two looks of one element of a CalvexButton: normal while interactable, grey while not.
class MaterialSwitcher : public engine::Component {
public:
    engine::Material matNormal = engine::Material::Normal;
    engine::Material matGray = engine::Material::Gray;
    // Whether a text label using this switcher also fades its colour when disabled.
    bool textColorSwitch = true;

    [[nodiscard]] engine::Material For(bool disabled) const { return disabled ? matGray : matNormal; }
};

}  // namespace Scripts::Ui
