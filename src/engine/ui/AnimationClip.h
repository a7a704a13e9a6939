#pragma once
#include <string>
#include <vector>

#include "engine/ui/AnimationCurve.h"

namespace engine {

// An authored animation an Animator plays: curves of object properties over time, started when
// the animator's boolean `parameter` turns true. A clip that does not loop holds its last frame
// until the boolean turns false again.
struct AnimationClip {
    std::string name;
    std::string parameter;
    bool loop = false;
    std::vector<AnimationCurve> curves;

    // The time of the last key of any curve.
    [[nodiscard]] float length() const;
};

}  // namespace engine
