/*
 * Keeps ready-stretched copies of sprite parts so that a repeated draw at the same size only looks
 * one up. Get finds a copy by its key or has Stretch make it, and a list ordered by last use
 * decides what Drop removes when the byte bound is reached. EndFrame must follow each drawn frame,
 * since its counter dates the copies, and Forget must come before a source texture is destroyed.
 */
#include "platform/sdl/ScaledSprites.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace platform {

std::size_t ScaledSprites::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.flipX ? 1 : 0, k.flipY ? 1 : 0})
        h = (h ^ static_cast<std::size_t>(static_cast<unsigned>(v))) * 0x100000001b3ULL;
    return h;
}

SDL_Texture* ScaledSprites::Get(SDL_Texture& texture, const SDL_Surface& pixels, const SDL_Rect& from,
                                int width, int height, bool flipX, bool flipY) {
    const Key key{&texture, from.x, from.y, from.w, from.h, width, height, flipX, flipY};
    // Splicing moves the node without invalidating the iterator held in byKey_.
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        found->second->drawn = frame_;
        return found->second->texture.get();
    }
    // Stretched before anything is dropped, so a failure costs no existing copy.
    TexturePtr stretched = Stretch(texture, pixels, key);
    if (!stretched) return nullptr;
    // A 100x50 copy counts as 20000 bytes. One larger than the whole bound empties the list and is
    // still kept.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    while (!entries_.empty() && bytes_ + bytes > maxBytes_) Drop(std::prev(entries_.end()));
    entries_.push_front({key, std::move(stretched), bytes, frame_, frame_});
    byKey_.emplace(key, entries_.begin());
    bytes_ += bytes;
    resized_[&texture] = {frame_, width, height};
    return entries_.front().texture.get();
}

namespace {

// Within a fifth: a step of an animation, not another place the sprite is drawn at.
bool Near(int a, int b) {
    // For b = 100 the margin is 21, so 79 to 121 pass; the added 1 lets tiny sizes differ by a
    // pixel.
    return std::abs(a - b) <= b / 5 + 1;
}

}  // namespace

void ScaledSprites::EndFrame() {
    // Only sizes made in the frame before can have been drawn in it alone.
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        const Entry& e = *it;
        // At the end of frame 8 this picks copies made in 7 and not drawn since.
        if (e.born + 1 == frame_ && e.drawn + 1 == frame_) {
            const Resized& r = resized_[e.key.texture];
            if (r.frame == frame_ && Near(r.width, e.key.width) && Near(r.height, e.key.height)) Drop(it);
        }
        it = next;
    }
    ++frame_;
}

// Copies are keyed by address, which a later texture may reuse.
void ScaledSprites::Forget(const SDL_Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->key.texture == texture) Drop(it);
        it = next;
    }
    resized_.erase(texture);
}

void ScaledSprites::Drop(Entries::iterator entry) {
    bytes_ -= entry->bytes;
    // The key lives in the list entry, so the map goes first.
    byKey_.erase(entry->key);
    entries_.erase(entry);
}

TexturePtr ScaledSprites::Stretch(SDL_Texture& texture, const SDL_Surface& pixels, const Key& key) const {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, pixels.format->format));
    if (!out) return nullptr;
    SDL_Rect source{key.x, key.y, key.w, key.h};
    const bool same = source.w == key.width && source.h == key.height;
    if (same) {
        SDL_Surface* from = const_cast<SDL_Surface*>(&pixels);
        // Without this, the blit could blend by alpha instead of copying it.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        if (SDL_BlitSurface(from, &source, out.get(), nullptr) != 0) return nullptr;
    } else if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&pixels), &source, out.get(), nullptr) != 0) {
        return nullptr;
    }
    Mirror(*out, key.flipX, key.flipY);
    TexturePtr made(SDL_CreateTextureFromSurface(&renderer_, out.get()));
    if (!made) return nullptr;
    // What the sprite's texture is known for (opaque), its stretch is too.
    SDL_SetTextureUserData(made.get(), SDL_GetTextureUserData(&texture));
    return made;
}

void Mirror(SDL_Surface& surface, bool horizontally, bool vertically) {
    if (!horizontally && !vertically) return;
    auto* pixels = static_cast<Uint8*>(surface.pixels);
    // Pitch is in bytes, hence the byte pointer.
    auto row = [&](int y) { return reinterpret_cast<Uint32*>(pixels + y * surface.pitch); };
    if (horizontally)
        for (int y = 0; y < surface.h; ++y) std::reverse(row(y), row(y) + surface.w);
    // Half the rows suffice: of 5, rows 0 and 4 swap, then 1 and 3, and row 2 stays.
    if (vertically)
        for (int y = 0; y < surface.h / 2; ++y)
            std::swap_ranges(row(y), row(y) + surface.w, row(surface.h - 1 - y));
}

}  // namespace platform
