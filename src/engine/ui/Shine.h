#pragma once
#include "engine/Component.h"

namespace engine {

// A light band sweeping over an image (a highlighted offer or reward).
class Shine : public Component {
public:
    float period = 2;
    bool playing = true;
    // Brightness of the band, 0..1 (a highlight may pulse it).
    float factor = 1;
    [[nodiscard]] float phase() const { return phase_; }
    void Update() override;

private:
    float phase_ = 0;
};

}  // namespace engine
