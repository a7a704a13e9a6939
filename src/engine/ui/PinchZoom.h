#pragma once
#include <functional>

#include "engine/ui/ScrollRect.h"

namespace engine {

// A scroll view that also zooms its content (mouse wheel, pinch). The zoom moves towards
// targetZoom; with smoothing 0 it jumps there on the next update.
class PinchZoom : public ScrollRect {
public:
    float minZoom = 1;
    float maxZoom = 3;
    float targetSmoothing = 8;  // 1/s; 0 applies the target at once

    [[nodiscard]] float currentZoom() const { return current_; }
    [[nodiscard]] float targetZoom() const { return target_; }
    void SetTargetZoom(float zoom);
    // Zooms by a factor about a canvas-space point (wheel or pinch centre).
    void ZoomBy(float factor, Vec2 canvasFocus);
    // Raised after each change of the applied zoom.
    std::function<void()> onZoomChanged;

    void Awake() override;
    void Update() override;
    // The smallest zoom at which the content still covers the whole view.
    [[nodiscard]] float CoverZoom() const;

private:
    [[nodiscard]] float Limit(float zoom) const;
    void Apply(float zoom);
    float current_ = 1;
    float target_ = 1;
    Vec2 focus_{-1, -1};
    bool hasFocus_ = false;   // programmatic zooms scale about the content's pivot
    bool targetSet_ = false;  // a target set before Awake (the map's start zoom) is kept
};

}  // namespace engine
