#pragma once
#include "engine/RectTransform.h"
#include "engine/Vec2.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace Scripts {

// Scroll arithmetic for centring a target inside a scroll view.
class UIExtensions {
public:
    // Normalised position (each 0..1) at which the target's centre sits at the view's centre.
    [[nodiscard]] static engine::Vec2 ScrollToCenter(const engine::ScrollRect& scrollRect,
                                                     const engine::GameObject& target);
    // As ScrollToCenter, at the centre of `window` instead: the part of the view left in sight
    // when a screen covers the rest. Clamped to what the view can reach: its content's edges, and
    // past the lower one as far as the scroll view lends room there.
    [[nodiscard]] static engine::Vec2 ScrollToWindow(const engine::ScrollRect& scrollRect,
                                                     const engine::GameObject& target,
                                                     const engine::GameObject& window);
    // A distance in view units as a fraction of the scrollable length on that axis (0 x, 1 y).
    [[nodiscard]] static float NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis,
                                                       float distance);
    // The source rectangle's axis-aligned bounds in the target's local space.
    [[nodiscard]] static engine::Rect TransformBoundsTo(const engine::GameObject& source,
                                                        const engine::GameObject& target);
};

}  // namespace Scripts
