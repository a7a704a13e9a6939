/*
 * Works out which pixel rectangles must be redrawn to get from one draw list to the next. Compare
 * runs first and leaves the indexes of the differing steps in changedNow_ and changedBefore_;
 * Rects then needs the same two lists, as it uses those indexes. It clips every step to what shows
 * of it, collects the changed areas, joins overlapping ones and widens them around steps that
 * cannot be drawn in part.
 */
#include "platform/sdl/Damage.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/ClipStack.h"
#include "platform/sdl/Painter.h"

namespace platform {
namespace {

// Linear filtering and anti-aliased edges reach a pixel past a step's rectangle.
constexpr int kMargin = 2;
// Past this many separate rectangles one covering them all is cheaper to draw.
constexpr std::size_t kMaxRects = 12;

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Empty sides are skipped so that a {0, 0, 0, 0} rectangle does not drag the result to the origin;
// Merge starts its total from one.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    SDL_Rect u{};
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// Steps whose cut gives other pixels than the whole: polygons, pies, and copies the renderer
// stretches as it copies. An image without a sprite is a plain fill (unless drawn as a pie).
bool Damage::Grows(const DrawCommand& c) const {
    if (c.kind == DrawCommand::Kind::Image) {
        if (c.fillMethod == engine::Image::FillMethod::Radial) return true;
        if (c.sprite.empty()) return false;
        // A horizontal fill draws only part of the width: a 100 pixel wide image at fill 0.5 is
        // judged as 50 wide. Fills above 1 count as full.
        const float fill =
            c.fillMethod == engine::Image::FillMethod::Horizontal ? std::min(c.fill, 1.0f) : 1.0f;
        return !(copiesWhole_ && Painter::CopiesWhole(c.px.width * fill, c.px.height));
    }
    if (c.kind == DrawCommand::Kind::Text) return !copiesWhole_;
    return c.kind == DrawCommand::Kind::Quad;
}

SDL_Rect Damage::Reach(const DrawCommand& c) {
    engine::Rect r = c.px;
    if (c.kind == DrawCommand::Kind::Quad) {
        // A quad is given by its corners, so its reach is the box around them.
        float left = c.corners[0].x, right = left, top = c.corners[0].y, bottom = top;
        for (const SDL_FPoint& p : c.corners) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        r = {left, top, right - left, bottom - top};
    } else if (c.kind == DrawCommand::Kind::Text && c.isPlaced) {
        r = c.placed;
    }
    SDL_Rect out = ClipStack::Outer(r);
    // A rectangle at (10, 20) of 30 by 40 becomes (8, 18) of 34 by 44.
    return {out.x - kMargin, out.y - kMargin, out.w + 2 * kMargin, out.h + 2 * kMargin};
}

// Cuts off the equal start and end of both lists and records what lies between. False means the
// change cannot be expressed as steps to redraw; the index lists may then be half filled and must
// not be used.
bool Damage::Compare(DrawList& now, const DrawList& before) {
    changedNow_.clear();
    changedBefore_.clear();
    std::size_t n = now.size(), m = before.size();
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && now[prefix] == before[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The limits stop the suffix from reusing steps the prefix took: for A A against A the prefix
    // is 1 and the suffix 0, so only step 1 of the new list has changed.
    while (suffix < n - prefix && suffix < m - prefix && now[n - 1 - suffix] == before[m - 1 - suffix])
        ++suffix;
    // An unchanged step takes over the text placement found for its predecessor, which Reach
    // prefers to px.
    auto keep = [&](std::size_t i, std::size_t j) {
        now[i].placed = before[j].placed;
        now[i].isPlaced = before[j].isPlaced;
    };
    for (std::size_t i = 0; i < prefix; ++i) keep(i, i);
    for (std::size_t k = 0; k < suffix; ++k) keep(n - 1 - k, m - 1 - k);
    std::size_t endNow = n - suffix, endBefore = m - suffix;
    // Both middles start at prefix, so equal lengths also mean equal ends, and one index serves
    // both lists.
    if (endNow - prefix == endBefore - prefix) {
        // The same steps, some of them moved or changed: pair them up.
        for (std::size_t i = prefix; i < endNow; ++i) {
            if (now[i] == before[i]) {
                keep(i, i);
                continue;
            }
            // A PopClip has no visible rectangle of its own, so a change in one could not be
            // turned into an area to redraw.
            bool clip =
                now[i].kind == DrawCommand::Kind::PopClip || before[i].kind == DrawCommand::Kind::PopClip;
            if (now[i].kind != before[i].kind || clip) return false;
            changedNow_.push_back(i);
            changedBefore_.push_back(i);
        }
        return true;
    }
    // Steps came or went: everything between the equal ends changed.
    for (std::size_t i = prefix; i < endNow; ++i) changedNow_.push_back(i);
    for (std::size_t j = prefix; j < endBefore; ++j) changedBefore_.push_back(j);
    return true;
}

void Damage::Visible(const DrawList& list, SDL_Rect output, std::vector<SDL_Rect>& visible) {
    visible.assign(list.size(), SDL_Rect{});
    std::vector<SDL_Rect>& clips = clips_;
    clips.assign(1, output);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        if (c.kind == DrawCommand::Kind::PopClip) {
            // The output rectangle at the bottom stays, so clips.back() is valid even after a
            // surplus PopClip.
            if (clips.size() > 1) clips.pop_back();
            continue;
        }
        SDL_Rect reach = Reach(c), seen{};
        if (!SDL_IntersectRect(&reach, &clips.back(), &seen)) seen = {0, 0, 0, 0};
        visible[i] = seen;
        if (c.kind == DrawCommand::Kind::PushClip) {
            // The clip itself gets no margin, since nothing inside is drawn beyond it. With a clip
            // at (10, 10) of 20 by 20, a 10 by 10 step at (25, 25) shows as (23, 23) of 7 by 7.
            SDL_Rect exact = ClipStack::Outer(c.px), inner{};
            if (!SDL_IntersectRect(&exact, &clips.back(), &inner)) inner = {0, 0, 0, 0};
            // Pushed even when empty, so that its PopClip removes this entry and not an outer one.
            clips.push_back(inner);
        }
    }
}

void Damage::Rects(const DrawList& now, const DrawList& before, SDL_Rect output, std::vector<SDL_Rect>& rects) {
    Visible(now, output, visibleNow_);
    Visible(before, output, visibleBefore_);
    rects.clear();
    for (std::size_t i : changedNow_)
        if (!Empty(visibleNow_[i])) rects.push_back(visibleNow_[i]);
    // The old places count too: where a step moved away or vanished, what lies beneath must be
    // drawn again.
    for (std::size_t j : changedBefore_)
        if (!Empty(visibleBefore_[j])) rects.push_back(visibleBefore_[j]);
    Merge(rects);
    Grow(rects, now, visibleNow_);
    for (SDL_Rect& r : rects)
        if (!SDL_IntersectRect(&r, &output, &r)) r = {0, 0, 0, 0};
    std::erase_if(rects, Empty);
}

void Damage::Grow(std::vector<SDL_Rect>& rects, const DrawList& now,
                  const std::vector<SDL_Rect>& visible) const {
    // Repeats until a pass changes nothing, because a widened rectangle may now cut a step that
    // was checked earlier. It ends since rectangles only grow, towards the fixed areas in
    // `visible`.
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t i = 0; i < now.size(); ++i) {
            const SDL_Rect& seen = visible[i];
            if (Empty(seen) || !Grows(now[i])) continue;
            for (SDL_Rect& r : rects) {
                if (SDL_HasIntersection(&seen, &r) && !Inside(seen, r)) {
                    // A rectangle (0, 0, 10, 10) cutting a quad seen at (5, 5, 20, 20) becomes (0,
                    // 0, 25, 25).
                    r = Union(r, seen);
                    grown = true;
                }
            }
        }
        if (grown) Merge(rects);
    }
}

// Overlapping rectangles become one; too many become their union.
void Damage::Merge(std::vector<SDL_Rect>& rects) {
    // Starts over after each join, as the larger rectangle may overlap one already compared.
    // Rectangles that only share an edge do not intersect and stay apart.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < rects.size() && !merged; ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                if (!SDL_HasIntersection(&rects[a], &rects[b])) continue;
                rects[a] = Union(rects[a], rects[b]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
                merged = true;
                break;
            }
        }
    }
    if (rects.size() > kMaxRects) {
        SDL_Rect all{};
        for (const SDL_Rect& r : rects) all = Union(all, r);
        rects.assign(1, all);
    }
}

}  // namespace platform
