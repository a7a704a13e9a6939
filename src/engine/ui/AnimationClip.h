#pragma once
#include <string>
#include <vector>

#include "engine/ui/AnimationCurve.h"

namespace engine {

// An authored animation an Animator plays: curves of object properties over time, started when
// the animator's boolean `parameter` turns true, or each time its trigger `parameter` is set. A
// clip that does not loop holds its last frame until the boolean turns false again (a trigger's
// clip: until it is triggered again or the animator is reset).
struct AnimationClip {
    enum class Start { Bool, Trigger };

    std::string name;
    std::string parameter;
    Start start = Start::Bool;
    bool loop = false;
    std::vector<AnimationCurve> curves;

    // The time of the last key of any curve.
    [[nodiscard]] float length() const;
};

}  // namespace engine
