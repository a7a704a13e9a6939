/*
 * Keeps a stack of whole-pixel clips, where Push narrows the current one, Pop returns to the one
 * before, and Culled tests against the top.
 */
#include "platform/sdl/ClipStack.h"

#include <algorithm>
#include <cmath>

namespace platform {

SDL_Rect ClipStack::Outer(const engine::Rect& r) {
    // The edges are rounded, not the size: x 10.4 with width 5.2 covers 10 to 16.
    int left = static_cast<int>(std::floor(r.x));
    int top = static_cast<int>(std::floor(r.y));
    int right = static_cast<int>(std::ceil(r.x + r.width));
    int bottom = static_cast<int>(std::ceil(r.y + r.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void ClipStack::Push(const engine::Rect& px) {
    SDL_Rect r = Outer(px);
    if (!clips_.empty()) {
        SDL_Rect both{};
        // An empty clip is still pushed, so that each Pop matches its Push.
        if (!SDL_IntersectRect(&clips_.back(), &r, &both)) both = {r.x, r.y, 0, 0};
        r = both;
    }
    clips_.push_back(r);
}

void ClipStack::Pop() {
    if (!clips_.empty()) clips_.pop_back();
}

bool ClipStack::Culled(const engine::Rect& px) const {
    if (clips_.empty()) return false;
    const SDL_Rect& c = clips_.back();
    if (c.w <= 0 || c.h <= 0) return true;
    // Strict comparisons keep a rectangle that only touches the edge.
    return px.x > c.x + c.w || px.y > c.y + c.h || px.x + px.width < c.x || px.y + px.height < c.y;
}

}  // namespace platform
