#pragma once
#include "engine/Component.h"

namespace engine {

// A light band sweeping over an image (a highlighted offer or reward).
//
// The band is shown in steps of kStepsPerSecond, not at every frame: a faint band moving a pixel
// or two a frame looks the same at half the frame rate, and on an idle map it is the only thing
// that moves, so every frame it does not change is a frame the window need not draw.
class Shine : public Component {
public:
    static constexpr float kStepsPerSecond = 30;

    float period = 2;
    bool playing = true;
    // Brightness of the band, 0..1 (a highlight may pulse it).
    float factor = 1;
    // Where the band is shown, 0..1 of its sweep, and its brightness then: both change only at
    // the steps.
    [[nodiscard]] float phase() const { return shownPhase_; }
    [[nodiscard]] float shownFactor() const { return stepped_ ? shownFactor_ : factor; }
    void Update() override;

private:
    float phase_ = 0;
    float sinceStep_ = 0;
    float shownPhase_ = 0;
    float shownFactor_ = 1;
    bool stepped_ = false;
};

}  // namespace engine
