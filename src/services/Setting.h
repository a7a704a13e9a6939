#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
}

namespace Scripts::Objects {
class BoolValue;
}

namespace Scripts::Ui {

// One on/off toggle of the settings screen: two buttons, the one shown says the setting's state,
// and tapping it flips the setting.
class Setting : public engine::Component {
public:
    engine::Button* btnActive = nullptr;    // shown while the setting is on
    engine::Button* btnInActive = nullptr;  // shown while it is off
    Objects::BoolValue* boolValue = nullptr;

    void Awake() override;
    // Every showing reads the setting again: the toggles are built before the save is loaded,
    // so a setting restored as off must not show as on.
    void OnEnable() override;

private:
    void Change();
    void CheckButton();
};

}  // namespace Scripts::Ui
