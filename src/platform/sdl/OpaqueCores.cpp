#include "platform/sdl/OpaqueCores.h"

namespace platform {
namespace {

// Reading a sprite costs its rasterising: a map-sized one is left out (nothing lies under it).
constexpr long kMaxPixels = 1024L * 1024L;
// Pixels of the natural size kept off the edge of the opaque middle: a sprite rasterised at
// another size moves its anti-aliased edge by up to a pixel of that size, and filtering reaches
// a pixel further.
constexpr int kInset = 2;

bool Opaque(const SDL_Surface& s, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    return (row[x] >> 24) == 0xff;
}

bool RowOpaque(const SDL_Surface& s, int y, int left, int right) {
    for (int x = left; x < right; ++x)
        if (!Opaque(s, x, y)) return false;
    return true;
}

bool ColumnOpaque(const SDL_Surface& s, int x, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        if (!Opaque(s, x, y)) return false;
    return true;
}

}  // namespace

SDL_Rect OpaqueMiddle(const SDL_Surface& s) {
    if (s.format->format != SDL_PIXELFORMAT_ARGB8888 || s.w <= 0 || s.h <= 0) return {};
    int left = s.w / 2, top = s.h / 2;
    if (!Opaque(s, left, top)) return {};
    int right = left + 1, bottom = top + 1;  // exclusive
    for (bool grown = true; grown;) {
        grown = false;
        if (left > 0 && ColumnOpaque(s, left - 1, top, bottom)) --left, grown = true;
        if (right < s.w && ColumnOpaque(s, right, top, bottom)) ++right, grown = true;
        if (top > 0 && RowOpaque(s, top - 1, left, right)) --top, grown = true;
        if (bottom < s.h && RowOpaque(s, bottom, left, right)) ++bottom, grown = true;
    }
    return {left, top, right - left, bottom - top};
}

const OpaqueCores::Core* OpaqueCores::Of(const std::string& name) {
    if (auto found = cores_.find(name); found != cores_.end()) return found->second ? &*found->second : nullptr;
    std::optional<Core>& core = cores_[name];
    const auto size = files_.NaturalSize(name);
    if (!size || static_cast<long>(size->first) * size->second > kMaxPixels) return nullptr;
    SurfacePtr loaded = files_.Load(name);
    if (!loaded) return nullptr;
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels) return nullptr;
    if (SDL_MUSTLOCK(pixels.get())) SDL_LockSurface(pixels.get());
    const SDL_Rect middle = OpaqueMiddle(*pixels);
    if (SDL_MUSTLOCK(pixels.get())) SDL_UnlockSurface(pixels.get());
    const int w = middle.w - 2 * kInset, h = middle.h - 2 * kInset;
    if (w <= 0 || h <= 0 || 4L * w * h < static_cast<long>(pixels->w) * pixels->h) return nullptr;
    const auto fw = static_cast<float>(pixels->w), fh = static_cast<float>(pixels->h);
    core = Core{{static_cast<float>(middle.x + kInset) / fw, static_cast<float>(middle.y + kInset) / fh,
                 static_cast<float>(w) / fw, static_cast<float>(h) / fh},
                pixels->w,
                pixels->h};
    return &*core;
}

}  // namespace platform
