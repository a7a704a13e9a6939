/*
 * Two drawing steps are equal when their kind, rectangle, colour and the fields that kind draws
 * with all match, so leftovers in other fields never force a redraw.
 */
#include "platform/sdl/DrawList.h"

#include <tuple>

namespace platform {
namespace {

// The tuple refers to the argument's own members, so it must be compared while that argument still
// exists.
auto Fields(const engine::Rect& r) { return std::tie(r.x, r.y, r.width, r.height); }
auto Fields(const engine::Color& c) { return std::tie(c.r, c.g, c.b, c.a); }

// SDL_FPoint has no equality operator of its own, so std::array cannot compare these corners
// directly.
bool SameCorners(const std::array<SDL_FPoint, 4>& a, const std::array<SDL_FPoint, 4>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

}  // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
    if (kind != o.kind || Fields(px) != Fields(o.px) || Fields(color) != Fields(o.color)) return false;
    switch (kind) {
        case Kind::PushClip:
        case Kind::PopClip:
        case Kind::Fill:
            return true;
        case Kind::Quad:
            return SameCorners(corners, o.corners);
        case Kind::Image:
            return std::tie(sprite, gray, flipX, flipY, preserveAspect, fillMethod, fill) ==
                   std::tie(o.sprite, o.gray, o.flipX, o.flipY, o.preserveAspect, o.fillMethod, o.fill);
        // The label compares by address and the text by content, so new words in the same label
        // count as a change.
        case Kind::Text:
            return std::tie(label, text, fontSize, pixelsPerUnit, bold, alignment) ==
                   std::tie(o.label, o.text, o.fontSize, o.pixelsPerUnit, o.bold, o.alignment);
    }
    return false;
}

}  // namespace platform
