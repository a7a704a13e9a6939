#pragma once
#include "engine/Component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Scripts::Ui {

// An outer bar with an optional inner bar and a label; the owning screen fills them.
class Progress : public engine::Component {
public:
    engine::Slider* innerProgress = nullptr;
    engine::Slider* outerProgress = nullptr;
    engine::Text* txt = nullptr;
    bool innerActive = false;

    void Awake() override;
};

}  // namespace Scripts::Ui
