#pragma once
#include "engine/Component.h"

namespace Scripts::Ui {

// The top bar's gear: its button opens the settings screen, found through the screen registry.
class SettingsButton : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Scripts::Ui
