#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace Scripts::Objects {
class DoubleValue;
}

namespace Scripts::Ui {

// Shows one amount (credits, premium ...) in the label on the same object.
class ValueUpdate : public engine::Component {
public:
    Objects::DoubleValue* value = nullptr;
    engine::Text* text = nullptr;

    void Awake() override;
    void Start() override;
    void UpdateText();
};

}  // namespace Scripts::Ui
