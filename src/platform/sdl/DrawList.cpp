#include "platform/sdl/DrawList.h"

#include <cmath>
#include <tuple>

#include "platform/sdl/Painter.h"

namespace platform {
namespace {

auto Fields(const engine::Rect& r) {
    return std::tie(r.x, r.y, r.width, r.height);
}
// Colours are compared as they are drawn: the painter hands SDL eight bits a channel
// (Painter::ToSdl), so a brightness that pulses by less than a step draws the same pixels.
bool SameDrawnColor(const engine::Color& a, const engine::Color& b) {
    const SDL_Color x = Painter::ToSdl(a), y = Painter::ToSdl(b);
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a && (a.a > 0) == (b.a > 0);
}

bool SameCorners(const std::array<SDL_FPoint, 4>& a, const std::array<SDL_FPoint, 4>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

// An opaque plain fill (an image without a sprite is drawn as one) whose pixels hold all of `clip`,
// both as SDL's software renderer truncates a fill to whole pixels and as a GPU fills it.
bool CoversOpaque(const DrawCommand& c, const SDL_Rect& clip) {
    const bool fill = c.kind == DrawCommand::Kind::Fill ||
                      (c.kind == DrawCommand::Kind::Image && c.sprite.empty() &&
                       (c.fillMethod == engine::Image::FillMethod::None || c.fill >= 1));
    if (!fill || c.color.a < 1 || clip.w <= 0 || clip.h <= 0) return false;
    const auto right = static_cast<float>(clip.x + clip.w), bottom = static_cast<float>(clip.y + clip.h);
    const int left = static_cast<int>(c.px.x), top = static_cast<int>(c.px.y);
    return c.px.x <= static_cast<float>(clip.x) && c.px.y <= static_cast<float>(clip.y) &&
           c.px.x + c.px.width >= right && c.px.y + c.px.height >= bottom && left <= clip.x &&
           top <= clip.y && left + static_cast<int>(c.px.width) >= clip.x + clip.w &&
           top + static_cast<int>(c.px.height) >= clip.y + clip.h;
}

}  // namespace

void CoveredSteps::Drop(DrawList& list) {
    if (list.empty() || list.front().kind != DrawCommand::Kind::PushClip) return;
    const SDL_Rect canvas = ClipStack::Outer(list.front().px);
    clips_.Clear();
    open_.clear();
    openAtCover_.clear();
    std::size_t cover = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        if (c.kind == DrawCommand::Kind::PushClip) {
            clips_.Push(c.px);
            open_.push_back(i);
        } else if (c.kind == DrawCommand::Kind::PopClip) {
            clips_.Pop();
            if (!open_.empty()) open_.pop_back();
        } else if (!clips_.empty() && SDL_RectEquals(&clips_.top(), &canvas) && CoversOpaque(c, canvas)) {
            cover = i;
            openAtCover_.assign(open_.begin(), open_.end());
        }
    }
    if (cover == 0 || cover == openAtCover_.size()) return;  // nothing below the cover but its clips
    // The open clips move to the front in their order, then the cover and what follows it.
    std::size_t to = 0;
    auto move = [&](std::size_t from) {
        if (from != to) list[to] = std::move(list[from]);
        ++to;
    };
    for (std::size_t from : openAtCover_) move(from);
    for (std::size_t from = cover; from < list.size(); ++from) move(from);
    list.resize(to);
}

bool DrawCommand::operator==(const DrawCommand& o) const {
    if (kind != o.kind || Fields(px) != Fields(o.px) || !SameDrawnColor(color, o.color)) return false;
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
        case Kind::Text:
            return std::tie(label, text, fontSize, pixelsPerUnit, bold, wrap, alignment) ==
                   std::tie(o.label, o.text, o.fontSize, o.pixelsPerUnit, o.bold, o.wrap, o.alignment);
    }
    return false;
}

}  // namespace platform
