#include "engine/ui/Shine.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {

void Shine::Update() {
    if (!playing || period <= 0) return;
    const float dt = Time::Current().deltaTime();
    phase_ += dt / period;
    phase_ -= std::floor(phase_);
    // The first update shows the band at once; after it, one step each 1/kStepsPerSecond (a
    // tenth of a millisecond early still counts: two frames of 1/60 s add up to a hair under it).
    constexpr float kStep = 1 / kStepsPerSecond, kEarly = 1e-4f;
    sinceStep_ = stepped_ ? sinceStep_ + dt : 0;
    if (stepped_ && sinceStep_ + kEarly < kStep) return;
    sinceStep_ = std::max(0.0f, std::fmod(sinceStep_ + kEarly, kStep) - kEarly);
    stepped_ = true;
    shownPhase_ = phase_;
    shownFactor_ = factor;
}

}  // namespace engine
