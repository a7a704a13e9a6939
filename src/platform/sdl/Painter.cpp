#include "platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_FRect ToFRect(const engine::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

SDL_Rect Outer(const engine::Rect& r) {
    int left = static_cast<int>(std::floor(r.x));
    int top = static_cast<int>(std::floor(r.y));
    int right = static_cast<int>(std::ceil(r.x + r.width));
    int bottom = static_cast<int>(std::ceil(r.y + r.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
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

SDL_Color Painter::ToSdl(engine::Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void Painter::Clear(engine::Color color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(&renderer_);
}

void Painter::FillRect(const engine::Rect& px, engine::Color color) {
    if (color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r = ToFRect(px);
    SDL_RenderFillRectF(&renderer_, &r);
}

void Painter::Texture(SDL_Texture& texture, const engine::Rect& px, engine::Color tint, bool flipX,
                      bool flipY, float horizontalFill) {
    if (tint.a <= 0 || horizontalFill <= 0) return;
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(&texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(&texture, c.a);
    int w = 0, h = 0;
    SDL_QueryTexture(&texture, nullptr, nullptr, &w, &h);
    float fill = std::min(1.0f, horizontalFill);
    SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(w * fill))), h};
    SDL_FRect dst{px.x, px.y, px.width * fill, px.height};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(&renderer_, &texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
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
    SDL_Rect r = Outer(px);
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clips_.back(), &r, &both)) both = {r.x, r.y, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    ApplyClip();
}

void Painter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

bool Painter::Culled(const engine::Rect& px) const {
    if (clips_.empty()) return false;
    const SDL_Rect& c = clips_.back();
    if (c.w <= 0 || c.h <= 0) return true;
    return px.x > c.x + c.w || px.y > c.y + c.h || px.x + px.width < c.x || px.y + px.height < c.y;
}

void Painter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(&renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    // SDL reads an empty clip rectangle as "no clip"; a 0-size clip must hide everything.
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(&renderer_, &r);
}

}  // namespace platform
