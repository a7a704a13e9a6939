#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {
namespace {

// Where the view sits along the content on one axis: 0 at the content's low edge, 1 at its
// high edge. A content no larger than the view reads 0 or 1, as a list that cannot scroll.
float Normalized(float viewMin, float viewSize, float contentMin, float contentSize) {
    float hidden = contentSize - viewSize;
    if (hidden <= 0.001f) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
}

// How far the content must move on one axis to cover the view again. A content smaller than
// the view is placed by its pivot (a short list stays at its top).
// `overscroll` lets the content's low edge stand that far inside the view.
float Correction(float viewMin, float viewSize, float contentMin, float contentSize, float pivot,
                 float overscroll = 0) {
    if (contentSize <= viewSize) return viewMin + (viewSize - contentSize) * pivot - contentMin;
    if (contentMin > viewMin + overscroll) return viewMin + overscroll - contentMin;
    float gap = (viewMin + viewSize) - (contentMin + contentSize);
    return gap > 0 ? gap : 0;
}

float SafeDivide(float value, float by) {
    return by == 0 ? value : value / by;
}

}  // namespace

GameObject& ScrollRect::View() const {
    return viewport ? *viewport : gameObject();
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 0};
    Rect view = View().WorldRect();
    Rect c = content->WorldRect();
    return {Normalized(view.x, view.width, c.x, c.width), Normalized(view.y, view.height, c.y, c.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    if (!content) return;
    Rect view = View().WorldRect();
    Rect c = content->WorldRect();
    Vec2 p = Reachable(position);
    Vec2 delta{0, 0};
    if (c.width > view.width) delta.x = (view.x - p.x * (c.width - view.width)) - c.x;
    if (c.height > view.height) delta.y = (view.y - p.y * (c.height - view.height)) - c.y;
    MoveContent(delta);
}

Vec2 ScrollRect::Reachable(Vec2 position) const {
    float lowest = 0;
    if (content && lowerOverscroll > 0) {
        float hidden = content->WorldRect().height - View().WorldRect().height;
        if (hidden > 0.001f) lowest = -lowerOverscroll / hidden;
    }
    return {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, lowest, 1.0f)};
}

void ScrollRect::Drag(Vec2 canvasDelta) {
    if (!content) return;
    MoveContent({horizontal ? canvasDelta.x : 0, vertical ? canvasDelta.y : 0});
    Clamp();
}

void ScrollRect::Clamp() {
    if (!content) return;
    Rect view = View().WorldRect();
    Rect c = content->WorldRect();
    Vec2 pivot = content->rect.pivot;
    Vec2 delta{0, 0};
    if (horizontal) delta.x = Correction(view.x, view.width, c.x, c.width, pivot.x);
    if (vertical) delta.y = Correction(view.y, view.height, c.y, c.height, pivot.y, lowerOverscroll);
    MoveContent(delta);
}

void ScrollRect::MoveContent(Vec2 canvasDelta) {
    if (!content || (canvasDelta.x == 0 && canvasDelta.y == 0)) return;
    Vec2 scale = content->parent() ? content->parent()->WorldScale() : Vec2{1, 1};
    content->rect.anchoredPosition +=
        Vec2{SafeDivide(canvasDelta.x, scale.x), SafeDivide(canvasDelta.y, scale.y)};
}

}  // namespace engine
