/*
 * Computes the normalised scroll position that brings a target to a chosen point of a scroll view,
 * without moving anything itself. ScrollToWindow does the work and ScrollToCenter calls it with
 * the view as the window. Boxes are first brought into the view's local space by
 * TransformBoundsTo, so their distances can be compared and turned into scroll fractions.
 */
#include "ports/UIExtensions.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace Scripts {

engine::Rect UIExtensions::TransformBoundsTo(const engine::GameObject& source, const engine::GameObject& target) {
    const engine::Rect own = source.OwnLocalRect();
    // All four corners are converted, since under rotation any of them can become the outermost.
    const std::array<engine::Vec2, 4> corners = {engine::Vec2{own.x, own.y}, engine::Vec2{own.x + own.width, own.y},
                                                 engine::Vec2{own.x, own.y + own.height},
                                                 engine::Vec2{own.x + own.width, own.y + own.height}};
    engine::Vec2 lo{0, 0};
    engine::Vec2 hi{0, 0};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const engine::Vec2 p = target.WorldToLocal(source.LocalToWorld(corners[i]));
        // The first corner seeds both limits; starting from (0, 0) would stretch the box to the
        // origin.
        lo = i == 0 ? p : engine::Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? p : engine::Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float UIExtensions::NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance) {
    const engine::GameObject& view = scrollRect.View();
    const engine::Rect viewBox = view.OwnLocalRect();
    const engine::Rect contentBox =
        scrollRect.content ? TransformBoundsTo(*scrollRect.content, view) : engine::Rect{};
    const float scrollable =
        axis == 0 ? contentBox.width - viewBox.width : contentBox.height - viewBox.height;
    // Content no larger than the view cannot scroll: no distance moves it.
    if (scrollable == 0) return 0;
    // Content 3000 wide in a view of 1000 can scroll 2000, so a distance of 500 is 0.25.
    return distance / scrollable;
}

engine::Vec2 UIExtensions::ScrollToCenter(const engine::ScrollRect& scrollRect, const engine::GameObject& target) {
    return ScrollToWindow(scrollRect, target, scrollRect.View());
}

engine::Vec2 UIExtensions::ScrollToWindow(const engine::ScrollRect& scrollRect, const engine::GameObject& target,
                                          const engine::GameObject& window) {
    const engine::GameObject& view = scrollRect.View();
    const engine::Rect t = TransformBoundsTo(target, view);
    const engine::Vec2 windowCenter = TransformBoundsTo(window, view).center();
    const float dx = windowCenter.x - t.center().x;
    const float dy = windowCenter.y - t.center().y;
    const engine::Vec2 now = scrollRect.normalizedPosition();
    // Subtracted because content moves against the scroll position: a target 200 right of the
    // window's centre gives dx -200, and with 2000 scrollable the position rises from 0.5 to 0.6.
    const float x = now.x - NormalizeScrollDistance(scrollRect, 0, dx);
    const float y = now.y - NormalizeScrollDistance(scrollRect, 1, dy);
    return scrollRect.Reachable({x, y});
}

}  // namespace Scripts
