#pragma once
#include <cstddef>
#include <list>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform {

// Sprites stretched once to the size they are drawn at, for SDL's software renderer: it
// stretches a copy whose size differs from its source into a new surface at every copy (most
// sprites come from a rasterisation at a power-of-two step of their natural size), which cost
// most of a frame. The stretch is SDL's own linear one, so the copy looks as it did; only a copy
// cut by the clip now samples as the whole one does. Past kMaxEntries the least recently drawn
// goes (sizes of a zoom left behind).
class ScaledSprites {
public:
    static constexpr std::size_t kMaxEntries = 512;

    explicit ScaledSprites(SDL_Renderer& renderer) : renderer_(renderer) {}

    // The part `from` of the texture's pixels stretched to width × height; null when SDL cannot.
    [[nodiscard]] SDL_Texture* Get(SDL_Texture& texture, const SDL_Surface& pixels, const SDL_Rect& from, int width,
                                   int height);
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        const SDL_Texture* texture;
        int x, y, w, h, width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        TexturePtr texture;
    };
    using Entries = std::list<Entry>;  // most recently drawn first
    [[nodiscard]] TexturePtr Stretch(SDL_Texture& texture, const SDL_Surface& pixels, const SDL_Rect& from, int width,
                                     int height) const;

    SDL_Renderer& renderer_;
    Entries entries_;
    std::unordered_map<Key, Entries::iterator, KeyHash> byKey_;
};

}  // namespace platform
