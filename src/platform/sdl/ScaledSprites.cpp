/*
 * Keeps stretched textures in a least-recently-used cache: Get looks a key up and, on a miss,
 * stores what Stretch makes. The list owns the textures in order of use and the map holds
 * iterators into it, so both must change together.
 */
#include "platform/sdl/ScaledSprites.h"

#include <functional>

namespace platform {

std::size_t ScaledSprites::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height})
        h = (h ^ static_cast<std::size_t>(static_cast<unsigned>(v))) * 0x100000001b3ULL;
    return h;
}

SDL_Texture* ScaledSprites::Get(SDL_Texture& texture, const SDL_Surface& pixels, const SDL_Rect& from, int width,
                                int height) {
    const Key key{&texture, from.x, from.y, from.w, from.h, width, height};
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        // Splicing moves the node to the front without invalidating the iterator the map holds for
        // it.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->texture.get();
    }
    TexturePtr stretched = Stretch(texture, pixels, from, width, height);
    // A failure is not cached, and returning before the eviction means it costs no stored texture.
    if (!stretched) return nullptr;
    if (entries_.size() >= kMaxEntries) {
        // The map entry goes first because its key is read from the list node about to be
        // destroyed.
        byKey_.erase(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front({key, std::move(stretched)});
    byKey_.emplace(key, entries_.begin());
    return entries_.front().texture.get();
}

TexturePtr ScaledSprites::Stretch(SDL_Texture& texture, const SDL_Surface& pixels, const SDL_Rect& from, int width,
                                  int height) const {
    // Takes the source's pixel format, as SDL's soft stretch does not convert between formats.
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixels.format->format));
    if (!out) return nullptr;
    SDL_Rect source = from;
    if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&pixels), &source, out.get(), nullptr) != 0) return nullptr;
    TexturePtr made(SDL_CreateTextureFromSurface(&renderer_, out.get()));
    if (!made) return nullptr;
    // What the sprite's texture is known for (opaque), its stretch is too.
    SDL_SetTextureUserData(made.get(), SDL_GetTextureUserData(&texture));
    return made;
}

}  // namespace platform
