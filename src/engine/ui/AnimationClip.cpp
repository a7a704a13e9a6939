/*
 * A clip lasts until its latest curve ends; without curves, 0 seconds.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::length() const {
    float end = 0;
    for (const AnimationCurve& curve : curves) end = std::max(end, curve.endTime());
    return end;
}

}  // namespace engine
