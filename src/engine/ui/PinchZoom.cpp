#include "engine/ui/PinchZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void PinchZoom::Awake() {
    if (content) current_ = content->rect.localScale.x;
    if (!targetSet_) target_ = Limit(current_);
}

void PinchZoom::SetTargetZoom(float zoom) {
    target_ = Limit(zoom);
    hasFocus_ = false;
    targetSet_ = true;
}

void PinchZoom::ZoomBy(float factor, Vec2 canvasFocus) {
    if (factor <= 0) return;
    target_ = Limit(target_ * factor);
    focus_ = canvasFocus;
    hasFocus_ = true;
    targetSet_ = true;
}

float PinchZoom::CoverZoom() const {
    if (!content || current_ <= 0) return 0;
    Rect view = View().WorldRect();
    Rect c = content->WorldRect();
    if (c.width <= 0 || c.height <= 0) return 0;
    // The content's size at zoom 1, measured in canvas units like the view.
    float baseWidth = c.width / current_;
    float baseHeight = c.height / current_;
    return std::max(view.width / baseWidth, view.height / baseHeight);
}

float PinchZoom::Limit(float zoom) const {
    float low = std::min(std::max(minZoom, CoverZoom()), maxZoom);
    return std::clamp(zoom, low, maxZoom);
}

void PinchZoom::Update() {
    if (!content || target_ == current_) return;
    float next = target_;
    if (targetSmoothing > 0) {
        float step = std::min(1.0f, targetSmoothing * Time::Current().unscaledDeltaTime());
        next = current_ + (target_ - current_) * step;
        // Snap the last sliver so the watchers see the exact target once.
        if (std::abs(target_ - next) < 0.001f) next = target_;
    }
    Apply(next);
}

void PinchZoom::Apply(float zoom) {
    GameObject& c = *content;
    if (hasFocus_) {
        // Keep the content point under the focus where it is while the scale changes.
        Vec2 local = c.WorldToLocal(focus_);
        c.rect.localScale = {zoom, zoom};
        MoveContent(focus_ - c.LocalToWorld(local));
    } else {
        c.rect.localScale = {zoom, zoom};
    }
    current_ = zoom;
    Clamp();
    if (onZoomChanged) onZoomChanged();
}

}  // namespace engine
