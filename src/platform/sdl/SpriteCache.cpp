#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Painter.h"

namespace platform {
namespace {

constexpr int kMinStep = -3;  // 1/8 of the natural size
constexpr int kMaxStep = 2;   // 4 times the natural size

int StepFor(float pixelWidth, float pixelHeight, int naturalWidth, int naturalHeight) {
    if (naturalWidth <= 0 || naturalHeight <= 0) return 0;
    float ratio = std::max(pixelWidth / naturalWidth, pixelHeight / naturalHeight);
    if (ratio <= 0) return 0;
    int step = static_cast<int>(std::ceil(std::log2(ratio) - 0.01f));
    return std::clamp(step, kMinStep, kMaxStep);
}

}  // namespace

void Desaturate(SDL_Surface& surface) {
    if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
    auto* pixels = static_cast<Uint8*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(pixels + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], surface.format, &r, &g, &b, &a);
            auto grey = static_cast<Uint8>((0.3f * r + 0.59f * g + 0.11f * b) * 0.8f);
            row[x] = SDL_MapRGBA(surface.format, grey, grey, grey, a);
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

bool IsOpaque(const SDL_Surface& surface) {
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const auto* pixels = static_cast<const Uint8*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

SDL_Texture* SpriteCache::Get(const std::string& name, bool gray, float pixelWidth, float pixelHeight) {
    const Natural& natural = NaturalOf(name);
    if (!natural.ok) return nullptr;
    int step = natural.svg ? StepFor(pixelWidth, pixelHeight, natural.width, natural.height) : 0;
    // A texture that failed once stays empty: no retry every frame.
    auto [it, inserted] = textures_.try_emplace(Key{name, gray, step});
    if (inserted) it->second = Make(name, gray, step, natural);
    return it->second.get();
}

const SDL_Surface* SpriteCache::PixelsOf(const SDL_Texture* texture) const {
    auto found = pixels_.find(texture);
    return found == pixels_.end() ? nullptr : found->second.get();
}

const SpriteCache::Natural& SpriteCache::NaturalOf(const std::string& name) {
    if (auto it = naturals_.find(name); it != naturals_.end()) return it->second;
    Natural n;
    if (auto file = files_.Find(name)) n.svg = SpriteFiles::IsSvg(*file);
    if (auto size = files_.NaturalSize(name)) n = {size->first, size->second, n.svg, true};
    return naturals_[name] = n;
}

TexturePtr SpriteCache::Make(const std::string& name, bool gray, int step, const Natural& natural) {
    float factor = std::ldexp(1.0f, step);
    int w = std::max(1, static_cast<int>(std::lround(natural.width * factor)));
    int h = std::max(1, static_cast<int>(std::lround(natural.height * factor)));
    SurfacePtr loaded = natural.svg ? files_.Load(name, w, h) : files_.Load(name);
    if (!loaded) return nullptr;
    SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return nullptr;
    if (gray) Desaturate(*surface);
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    if (IsOpaque(*surface)) Painter::MarkOpaque(*texture);
    if (keepPixels_) pixels_[texture.get()] = std::move(surface);
    return texture;
}

}  // namespace platform
