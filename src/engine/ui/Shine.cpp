/*
 * Cycles the sweep phase once per period; whole turns drop out, 1.25 becoming 0.25.
 */
#include "engine/ui/Shine.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

void Shine::Update() {
    if (!playing || period <= 0) return;
    phase_ += Time::Current().deltaTime() / period;
    phase_ -= std::floor(phase_);
}

}  // namespace engine
