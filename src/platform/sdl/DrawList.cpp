#include "platform/sdl/DrawList.h"

#include <cmath>
#include <tuple>

#include "platform/sdl/Damage.h"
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

// SDL_FPoint has no equality operator of its own, so std::array cannot compare these corners
// directly.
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

bool HiddenSteps::Under(const DrawCommand& c, const SDL_Rect& clip, const SDL_Rect& cover) {
    const SDL_Rect reach = Damage::Reach(c);
    SDL_Rect seen{};
    if (!SDL_IntersectRect(&reach, &clip, &seen)) return true;  // it draws nothing
    return seen.x >= cover.x && seen.y >= cover.y && seen.x + seen.w <= cover.x + cover.w &&
           seen.y + seen.h <= cover.y + cover.h;
}

void HiddenSteps::Drop(DrawList& list, const Opaque& opaque, const Place& place) {
    using Kind = DrawCommand::Kind;
    const std::size_t n = list.size();
    constexpr int kFar = 1 << 28;
    clips_.assign(1, SDL_Rect{-kFar, -kFar, 2 * kFar, 2 * kFar});
    clipOf_.assign(n, SDL_Rect{});
    hidden_.assign(n, 0);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        const DrawCommand& c = list[i];
        if (c.kind == Kind::PopClip) {
            if (clips_.size() > 1) clips_.pop_back();
            continue;
        }
        if (c.kind == Kind::PushClip) {
            const SDL_Rect exact = ClipStack::Outer(c.px);
            SDL_Rect inner{};
            if (!SDL_IntersectRect(&exact, &clips_.back(), &inner)) inner = {0, 0, 0, 0};
            clips_.push_back(inner);
            continue;
        }
        clipOf_[i] = clips_.back();
        const SDL_Rect paints = opaque(c);
        SDL_Rect cover{};
        if (paints.w <= 0 || paints.h <= 0 || !SDL_IntersectRect(&paints, &clips_.back(), &cover)) continue;
        for (std::size_t j = 0; j < i; ++j) {
            DrawCommand& below = list[j];
            if (hidden_[j] || below.kind == Kind::PushClip || below.kind == Kind::PopClip) continue;
            if (!Under(below, clipOf_[j], cover)) continue;
            // A text may reach past its rectangle: laid out, it is known where it lands.
            if (below.kind == Kind::Text && !below.isPlaced) {
                place(below);
                if (!Under(below, clipOf_[j], cover)) continue;
            }
            hidden_[j] = 1;
            any = true;
        }
    }
    if (!any) return;
    // Keeps what shows; a clip whose steps all went goes too, except the outermost.
    std::size_t to = 0;
    open_.clear();
    for (std::size_t from = 0; from < n; ++from) {
        const Kind kind = list[from].kind;
        if (hidden_[from]) continue;
        if (kind == Kind::PopClip && !open_.empty()) {
            const Open closed = open_.back();
            open_.pop_back();
            if (!closed.holds && !open_.empty()) {
                to = closed.at;  // nothing was kept after it
                continue;
            }
            if (!open_.empty()) open_.back().holds = true;
        } else if (kind == Kind::PushClip) {
            open_.push_back({to, false});
        } else if (!open_.empty()) {
            open_.back().holds = true;
        }
        if (from != to) list[to] = std::move(list[from]);
        ++to;
    }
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
