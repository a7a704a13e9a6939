#include "platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace platform {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_FRect ToFRect(const engine::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

char kOpaque;  // the user data of opaque textures

// One axis of a copy: the source span [src, src + srcLength) stretched over the destination
// span [dst, dst + dstLength), cut down to the whole source pixels that reach [lo, hi).
struct Span {
    int src, srcLength;
    float dst, dstLength;
};

Span CutSpan(Span s, float lo, float hi, bool flipped) {
    if (s.dstLength <= 0 || s.srcLength <= 0 || (s.dst >= lo && s.dst + s.dstLength <= hi)) return s;
    float perPixel = s.dstLength / static_cast<float>(s.srcLength);
    // Fractions of the destination that are visible, in source order.
    float a = std::clamp((lo - s.dst) / s.dstLength, 0.0f, 1.0f);
    float b = std::clamp((hi - s.dst) / s.dstLength, 0.0f, 1.0f);
    if (flipped) std::tie(a, b) = std::pair{1 - b, 1 - a};
    // One source pixel of margin each side keeps the filtered edge of the cut the same.
    int first = std::max(0, static_cast<int>(std::floor(a * static_cast<float>(s.srcLength))) - 1);
    int last = std::min(s.srcLength, static_cast<int>(std::ceil(b * static_cast<float>(s.srcLength))) + 1);
    if (last <= first) return {s.src, 0, s.dst, 0};
    auto start = static_cast<float>(flipped ? s.srcLength - last : first);
    return {s.src + first, last - first, s.dst + start * perPixel,
            static_cast<float>(last - first) * perPixel};
}

// The point where a ray from the centre at `turn` (0 = up, clockwise) leaves the rectangle.
SDL_FPoint EdgePoint(const engine::Rect& r, float turn) {
    float angle = turn * 2 * static_cast<float>(M_PI);
    float dx = std::sin(angle), dy = -std::cos(angle);
    float hw = r.width / 2, hh = r.height / 2;
    float tx = dx == 0 ? INFINITY : hw / std::abs(dx);
    float ty = dy == 0 ? INFINITY : hh / std::abs(dy);
    float t = std::min(tx, ty);
    return {r.x + hw + dx * t, r.y + hh + dy * t};
}

}  // namespace

void Painter::MarkOpaque(SDL_Texture& texture) {
    SDL_SetTextureUserData(&texture, &kOpaque);
}

SDL_Color Painter::ToSdl(engine::Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void Painter::FillRect(const engine::Rect& px, engine::Color color) {
    if (color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    // An opaque fill (the sea, panels) is a plain fill: the same pixels, without the blending.
    SDL_SetRenderDrawBlendMode(&renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r = ToFRect(px);
    SDL_RenderFillRectF(&renderer_, &r);
}

void Painter::Texture(SDL_Texture& texture, const engine::Rect& px, engine::Color tint, bool flipX,
                      bool flipY, float horizontalFill) {
    if (tint.a <= 0 || horizontalFill <= 0) return;
    SDL_Color c = ToSdl(tint);
    bool copy = c.a == 255 && SDL_GetTextureUserData(&texture) == &kOpaque;
    int w = 0, h = 0;
    SDL_QueryTexture(&texture, nullptr, nullptr, &w, &h);
    float fill = std::min(1.0f, horizontalFill);
    const SDL_Rect whole{0, 0, std::max(1, static_cast<int>(std::lround(w * fill))), h};
    if (stretcher_ && CopiesWhole(px.width * fill, px.height) &&
        CopyWhole(texture, whole, px, fill, c, copy, flipX, flipY))
        return;
    Apply(texture, c, copy);
    Span x{0, whole.w, px.x, px.width * fill};
    Span y{0, h, px.y, px.height};
    if (!clips_.empty()) {
        const SDL_Rect& clip = clips_.top();
        x = CutSpan(x, static_cast<float>(clip.x), static_cast<float>(clip.x + clip.w), flipX);
        y = CutSpan(y, static_cast<float>(clip.y), static_cast<float>(clip.y + clip.h), flipY);
        if (x.srcLength <= 0 || y.srcLength <= 0) return;
    }
    SDL_Rect src{x.src, y.src, x.srcLength, y.srcLength};
    SDL_FRect dst{x.dst, y.dst, x.dstLength, y.dstLength};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(&renderer_, &texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool Painter::CopiesWhole(float width, float height) {
    return width * height <= kMaxWholeCopyPixels;
}

// The software renderer lands a copy on the whole pixels of its truncated position and size. The
// sprite is stretched (and mirrored) once to that size and copied pixel for pixel, the clip
// cutting the copy only: a cut copy then gives the very pixels of the whole one, so a redrawn part
// of the output matches a full redraw without drawing every sprite it touches whole.
bool Painter::CopyWhole(SDL_Texture& texture, const SDL_Rect& from, const engine::Rect& px, float fill,
                        SDL_Color c, bool copy, bool flipX, bool flipY) {
    const SDL_Rect at{static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.width * fill),
                      static_cast<int>(px.height)};
    if (at.w <= 0 || at.h <= 0) return true;
    if (!clips_.empty() && !SDL_HasIntersection(&at, &clips_.top())) return true;
    SDL_Texture* source = &texture;
    const SDL_Rect* part = &from;
    if (at.w != from.w || at.h != from.h || flipX || flipY) {
        source = stretcher_(texture, from, at.w, at.h, flipX, flipY);
        part = nullptr;
        if (!source) return false;  // a texture without kept pixels: stretched as it is copied
    }
    Apply(*source, c, copy);
    SDL_RenderCopy(&renderer_, source, part, &at);
    return true;
}

void Painter::Apply(SDL_Texture& texture, SDL_Color c, bool copy) {
    SDL_SetTextureColorMod(&texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(&texture, c.a);
    SDL_SetTextureBlendMode(&texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Painter::Radial(SDL_Texture* texture, const engine::Rect& px, engine::Color tint, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || tint.a <= 0 || px.width <= 0 || px.height <= 0) return;
    // Samples along the turn, with the four corners among them so every slice has both
    // outer points on one edge and the pie has straight sides.
    std::vector<float> turns{0, amount};
    float corner = std::atan2(px.width, px.height) / (2 * static_cast<float>(M_PI));
    for (float t : {corner, 0.5f - corner, 0.5f + corner, 1 - corner})
        if (t < amount) turns.push_back(t);
    std::sort(turns.begin(), turns.end());
    SDL_Color c = ToSdl(tint);
    SDL_FPoint centre{px.x + px.width / 2, px.y + px.height / 2};
    auto vertex = [&](SDL_FPoint p) {
        return SDL_Vertex{p, c, {(p.x - px.x) / px.width, (p.y - px.y) / px.height}};
    };
    std::vector<SDL_Vertex> vertices;
    for (std::size_t i = 0; i + 1 < turns.size(); ++i) {
        vertices.push_back(vertex(centre));
        vertices.push_back(vertex(EdgePoint(px, turns[i])));
        vertices.push_back(vertex(EdgePoint(px, turns[i + 1])));
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Painter::Polygon(const std::vector<SDL_FPoint>& points, engine::Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        for (SDL_FPoint p : {points[0], points[i], points[i + 1]}) vertices.push_back({p, c, {0, 0}});
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Painter::PushClip(const engine::Rect& px) {
    clips_.Push(px);
    ApplyClip();
}

void Painter::PopClip() {
    clips_.Pop();
    ApplyClip();
}

void Painter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(&renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.top();
    // SDL reads an empty clip rectangle as "no clip"; a 0-size clip must hide everything.
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(&renderer_, &r);
}

}  // namespace platform
