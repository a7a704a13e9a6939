/*
 * Clamps the time, then computes the chosen curve in closed form; the in-out curves join two
 * halves at 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // u falls from 1 to 0 over the second half: t = 0.75 gives u = 0.5 and a progress of
            // 0.875.
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u * 0.5f;
        }
    }
    return t;
}

}  // namespace engine
