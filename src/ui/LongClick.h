#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Button;
}

namespace Scripts::Ui {

// Makes a held button click repeatedly: after 0.3 s, then every waitTime, at most once per
// fixed step.
class LongClick : public engine::Component {
public:
    // What we know of the press that started the hold.
    struct PressEvent {
        double time = 0;  // game time of the press
        std::int64_t frame = 0;
    };

    double holdTime = 0;
    double waitTime = 0.05;
    bool running = false;
    PressEvent lastEventData;
    engine::Button* btn = nullptr;

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void OnPointerDown();
    void OnPointerUp();
};

}  // namespace Scripts::Ui
