/*
 * Maps nested layout rectangles to world space with a stack of levels, one per object entered
 * below the root. Begin must come first: Enter lays each object out against the level on top.
 */
#include "engine/TreePlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {
namespace {

struct Placed {
    Rect ownLocal;
    Vec2 pivotInParent;
};

Placed Place(const RectTransform& rect, const Rect& parentRect) {
    const Rect r = rect.LocalRect(parentRect);
    // With x 10, width 100 and pivot 0.5, the pivot lands at 60 and ownLocal starts at -50, so
    // scaling about the origin keeps the pivot fixed.
    const Vec2 pivot{r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
    return {{r.x - pivot.x, r.y - pivot.y, r.width, r.height}, pivot};
}

}  // namespace

void TreePlacement::Begin(const GameObject& root, const Rect& canvas) {
    levels_.clear();
    const Placed p = Place(root.rect, canvas);
    levels_.push_back({p.ownLocal, p.pivotInParent, root.rect.localScale});
}

void TreePlacement::Enter(const GameObject& o) {
    const Placed p = Place(o.rect, levels_.back().ownLocal);
    levels_.push_back({p.ownLocal, p.pivotInParent, o.rect.localScale});
}

// The root's local space is the world.
Vec2 TreePlacement::ToWorld(Vec2 v) const {
    // Innermost level first, since each step yields coordinates in the parent's space.
    for (std::size_t i = levels_.size() - 1; i > 0; --i) {
        const Level& l = levels_[i];
        v = {l.pivotInParent.x + v.x * l.scale.x, l.pivotInParent.y + v.y * l.scale.y};
    }
    return v;
}

Rect TreePlacement::WorldRect() const {
    const Rect& local = levels_.back().ownLocal;
    const Vec2 a = ToWorld(local.min());
    const Vec2 b = ToWorld(local.max());
    // A negative scale swaps the corners: a.x 120 and b.x 70 give x 70, width 50.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 TreePlacement::WorldScale() const {
    Vec2 s{1, 1};
    // Unlike ToWorld, this counts the root's own scale.
    for (std::size_t i = levels_.size(); i-- > 0;) s = {s.x * levels_[i].scale.x, s.y * levels_[i].scale.y};
    return s;
}

}  // namespace engine
