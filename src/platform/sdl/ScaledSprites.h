#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform {

// Sprites stretched once to the size they are drawn at, for SDL's software renderer: it
// stretches a copy whose size differs from its source into a new surface at every copy (most
// sprites come from a rasterisation at a power-of-two step of their natural size), which cost
// most of a frame. The stretch is SDL's own linear one, so the copy looks as it did.
//
// The copies are bounded by their bytes, the least recently drawn going first (sizes of a zoom
// left behind). A screen opening with a growing panel draws each of its sprites at a new size in
// every frame of the animation: a size drawn in one frame only and followed by a near size of the
// same sprite in the next is let go at once, so only the size the animation settles on stays.
class ScaledSprites {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{24} << 20;
    static constexpr std::size_t kMinBytes = std::size_t{4} << 20;

    explicit ScaledSprites(SDL_Renderer& renderer, std::size_t maxBytes = kMaxBytes)
        : renderer_(renderer), maxBytes_(maxBytes) {}

    // The part `from` of the texture's pixels stretched to width x height, mirrored as asked;
    // null when SDL cannot.
    [[nodiscard]] SDL_Texture* Get(SDL_Texture& texture, const SDL_Surface& pixels, const SDL_Rect& from,
                                   int width, int height, bool flipX = false, bool flipY = false);
    // Ends a drawn frame: lets go of the sizes the frame before drew once and this one replaced.
    void EndFrame();
    // Lets go of every copy stretched from the texture (about to be destroyed).
    void Forget(const SDL_Texture* texture);
    // A new bound; the least recently drawn go at the next new stretch.
    void SetMaxBytes(std::size_t maxBytes) { maxBytes_ = maxBytes; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] std::size_t bytes() const { return bytes_; }

private:
    struct Key {
        const SDL_Texture* texture;
        int x, y, w, h, width, height;
        bool flipX, flipY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        TexturePtr texture;
        std::size_t bytes;
        std::uint64_t born, drawn;  // the frames it was made in and last drawn in
    };
    using Entries = std::list<Entry>;  // most recently drawn first
    [[nodiscard]] TexturePtr Stretch(SDL_Texture& texture, const SDL_Surface& pixels, const Key& key) const;
    void Drop(Entries::iterator entry);

    SDL_Renderer& renderer_;
    std::size_t maxBytes_, bytes_ = 0;
    std::uint64_t frame_ = 1;
    Entries entries_;
    std::unordered_map<Key, Entries::iterator, KeyHash> byKey_;
    // The last new size each sprite was given, and the frame it came in.
    struct Resized {
        std::uint64_t frame;
        int width, height;
    };
    std::unordered_map<const SDL_Texture*, Resized> resized_;
};

// Mirrors the pixels of a 32-bit surface in place.
void Mirror(SDL_Surface& surface, bool horizontally, bool vertically);

}  // namespace platform
