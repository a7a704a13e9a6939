/*
 * Turns a sprite name and a drawn size into a texture, in two halves: reading and rasterising to a
 * plain ARGB surface, which uses no renderer, and uploading that surface, which stays on the
 * calling thread. A request first resolves the sprite's natural size, then a power-of-two step,
 * and the name, grey flag and step together are the key of the stored texture. Get does this for
 * one sprite on demand, while Prefetch does it for a batch and spreads the first half over
 * threads. Each entry carries the frame it was last asked for in, and EndFrame, which advances
 * that count, uses it to drop stale steps when pixels are lent.
 */
#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cstring>
#include <atomic>
#include <thread>
#include <cmath>

#include "platform/sdl/Painter.h"

namespace platform {
namespace {

constexpr int kMinStep = -3;  // 1/8 of the natural size
constexpr int kMaxStep = 2;   // 4 times the natural size
constexpr std::size_t kPrefetchThreads = 3;  // besides the renderer's own

// Picks the power of two at or above the drawn size, so the texture is shrunk rather than
// stretched, within the clamp. A 32x32 sprite drawn at 48x40 has ratio 1.5, log2 0.58, hence step
// 1 and a 64x64 raster. Unknown or empty sizes fall back to step 0.
int StepFor(float pixelWidth, float pixelHeight, int naturalWidth, int naturalHeight) {
    if (naturalWidth <= 0 || naturalHeight <= 0) return 0;
    float ratio = std::max(pixelWidth / naturalWidth, pixelHeight / naturalHeight);
    if (ratio <= 0) return 0;
    // The 0.01 absorbs rounding noise: a ratio of 1.005 has log2 0.007 and stays at step 0 instead
    // of doubling the raster.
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
            // Weighted brightness, then darkened by a fifth: (100, 200, 50) gives 153.5 and ends
            // as 122. Alpha is kept.
            auto grey = static_cast<Uint8>((0.3f * r + 0.59f * g + 0.11f * b) * 0.8f);
            row[x] = SDL_MapRGBA(surface.format, grey, grey, grey, a);
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

bool IsOpaque(const SDL_Surface& surface) {
    // The alpha test below assumes this layout, so another format counts as not opaque.
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const auto* pixels = static_cast<const Uint8*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

int SpriteCache::StepOf(float pixelWidth, float pixelHeight, const Natural& natural) {
    // Bitmaps have one raster whatever size they are drawn at, so they share step 0.
    return natural.svg ? StepFor(pixelWidth, pixelHeight, natural.width, natural.height) : 0;
}

bool SpriteCache::Has(const std::string& name, bool gray, int step) const {
    return textures_.find(KeyView{name, gray, step}) != textures_.end();
}

SDL_Texture* SpriteCache::Get(const std::string& name, bool gray, float pixelWidth, float pixelHeight) {
    const Natural& natural = NaturalOf(name);
    if (!natural.ok) return nullptr;
    const int step = StepOf(pixelWidth, pixelHeight, natural);
    asked_ = true;
    if (auto found = textures_.find(KeyView{name, gray, step}); found != textures_.end()) {
        found->second.asked = frame_;
        return found->second.texture.get();
    }
    // A texture that failed once stays empty: no retry every frame.
    Made& made = textures_[Key{name, gray, step}];
    made = {Make(name, gray, step, natural), frame_};
    return made.texture.get();
}

void SpriteCache::EndFrame(const std::function<void(const SDL_Texture*)>& forget) {
    ++frame_;
    if (!keepPixels_ || !asked_) return;
    // Ages are measured against the sprite's own latest request, not the current frame, so frames
    // without a Get cannot make anything stale.
    asked_ = false;
    // The steps of one sprite lie next to each other in the map.
    for (auto group = textures_.begin(); group != textures_.end();) {
        auto end = group;
        std::uint64_t latest = 0;
        for (; end != textures_.end() && std::get<0>(end->first) == std::get<0>(group->first) &&
               std::get<1>(end->first) == std::get<1>(group->first);
             ++end)
            latest = std::max(latest, end->second.asked);
        for (auto it = group; it != end;) {
            // With the latest request in frame 130, a step last asked for in frame 10 goes and one
            // from frame 11 stays. The most recent step always survives, and empty entries stay so
            // that a failed sprite is not tried again.
            if (!it->second.texture || it->second.asked + kStaleFrames > latest) {
                ++it;
                continue;
            }
            forget(it->second.texture.get());
            // Entries are keyed by address, so this one must go with its texture: a later texture
            // could be given the same address.
            pixels_.erase(it->second.texture.get());
            it = textures_.erase(it);
        }
        group = end;
    }
}

void SpriteCache::Prefetch(const std::vector<Request>& requests) {
    std::vector<std::pair<Key, const Natural*>>& missing = missing_;
    missing.clear();
    for (const Request& r : requests) {
        const Natural& natural = NaturalOf(*r.name);
        if (!natural.ok) continue;
        const int step = StepOf(r.pixelWidth, r.pixelHeight, natural);
        if (Has(*r.name, r.gray, step)) continue;
        Key key{*r.name, r.gray, step};
        // The same sprite may be requested several times in one batch; it is rasterised once.
        if (std::none_of(missing.begin(), missing.end(), [&](const auto& m) { return m.first == key; }))
            missing.emplace_back(std::move(key), &natural);
    }
    if (missing.size() < 2) return;  // one sprite: no thread to gain from
    std::vector<SurfacePtr> surfaces(missing.size());
    // Each index is handed out once, so every surface slot has a single writer and needs no lock.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < missing.size();) {
            const auto& [key, natural] = missing[i];
            surfaces[i] = Rasterise(std::get<0>(key), std::get<1>(key), std::get<2>(key), *natural);
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread works too: 8 cores and 3 missing sprites give 2 helpers, a single core
    // none.
    const std::size_t helpers = std::min<std::size_t>({kPrefetchThreads, cores - 1, missing.size() - 1});
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    // Textures are made where the renderer lives, in the order asked.
    for (std::size_t i = 0; i < missing.size(); ++i) textures_[missing[i].first] = {Upload(std::move(surfaces[i])), frame_};
}

const SDL_Surface* SpriteCache::PixelsOf(const SDL_Texture* texture) const {
    auto found = pixels_.find(texture);
    return found == pixels_.end() ? nullptr : found->second.get();
}

const SpriteCache::Natural& SpriteCache::NaturalOf(const std::string& name) {
    // Failures are remembered as well, with ok left false, so an unreadable sprite is looked up
    // once.
    if (auto it = naturals_.find(name); it != naturals_.end()) return it->second;
    Natural n;
    if (auto file = files_.Find(name)) n.svg = SpriteFiles::IsSvg(*file);
    if (auto size = files_.NaturalSize(name)) n = {size->first, size->second, n.svg, true};
    return naturals_[name] = n;
}

TexturePtr SpriteCache::Make(const std::string& name, bool gray, int step, const Natural& natural) {
    return Upload(Rasterise(name, gray, step, natural));
}

SurfacePtr SpriteCache::Rasterise(const std::string& name, bool gray, int step, const Natural& natural) const {
    float factor = std::ldexp(1.0f, step);
    // At step -3 a side of 20 becomes 3 and a side of 2 would round to 0, hence the minimum of one
    // pixel.
    int w = std::max(1, static_cast<int>(std::lround(natural.width * factor)));
    int h = std::max(1, static_cast<int>(std::lround(natural.height * factor)));
    SurfacePtr loaded = natural.svg ? files_.Load(name, w, h) : files_.Load(name);
    if (!loaded) return nullptr;
    // Desaturate walks 32-bit pixels, and IsOpaque and the lending copy expect exactly this
    // format.
    SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (surface && gray) Desaturate(*surface);
    return surface;
}

TexturePtr SpriteCache::Upload(SurfacePtr surface) {
    if (!surface) return nullptr;
    SurfacePtr lent;
    TexturePtr texture = keepPixels_ ? LendingTexture(*surface, lent)
                                     : TexturePtr(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    if (IsOpaque(*surface)) Painter::MarkOpaque(*texture);
    if (lent) pixels_[texture.get()] = std::move(lent);
    return texture;
}

// SDL's software renderer keeps a texture as a surface of its own, allocated once; a streaming
// texture lends out where its pixels lie, and they stay there for the texture's life. The
// stretches read them there: a second copy of every sprite kept for them doubled the memory
// the sprites take.
TexturePtr SpriteCache::LendingTexture(const SDL_Surface& surface, SurfacePtr& lent) {
    TexturePtr texture(
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface.w, surface.h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    const auto rowBytes = static_cast<std::size_t>(surface.w) * 4;
    // Copied row by row because the two pitches may differ.
    for (int y = 0; y < surface.h; ++y)
        std::memcpy(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch, rowBytes);
    SDL_UnlockTexture(texture.get());
    // This surface borrows the texture's memory without owning it, so it must not be read once the
    // texture is gone.
    lent.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, surface.w, surface.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
    return lent ? std::move(texture) : nullptr;
}

}  // namespace platform
