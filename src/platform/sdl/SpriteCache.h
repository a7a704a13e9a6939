#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SpriteFiles.h"

namespace platform {

// Sprite textures for one SDL renderer, made once and kept. SVG sprites are rasterised near
// the size they are drawn at (in power-of-two steps of their natural size) so a zoomed map
// stays sharp; a grey variant (desaturated and darkened) serves the Gray material.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer& renderer, const SpriteFiles& files) : renderer_(renderer), files_(files) {}

    struct Request {
        const std::string* name = nullptr;  // the drawing step's own, valid while Prefetch runs
        bool gray = false;
        float pixelWidth = 0, pixelHeight = 0;
    };

    // Null when the sprite cannot be read (it was logged once).
    [[nodiscard]] SDL_Texture* Get(const std::string& name, bool gray, float pixelWidth, float pixelHeight);
    // Makes the textures that Get will be asked for and does not hold yet, the rasterising
    // spread over a few threads: the first frame draws dozens of sprites never drawn before, a
    // few tenths of a millisecond each. The same textures as Get would make, one by one.
    void Prefetch(const std::vector<Request>& requests);
    // Lends out the pixels of the textures made from now on (for ScaledSprites). Only for SDL's
    // software renderer, whose textures keep their pixels where they were made.
    void KeepPixels() { keepPixels_ = true; }
    // The pixels of a texture of this cache, when lent (a surface over the texture's own).
    [[nodiscard]] const SDL_Surface* PixelsOf(const SDL_Texture* texture) const;
    // Ends a frame. Where pixels are lent, lets go of a step of a sprite not asked for in the
    // kStaleFrames frames up to the last one another step of the same sprite was: the sizes a
    // screen's opening passed through. `forget` hears of each texture before it goes. Asked for
    // again, a step is rasterised again, to the same pixels.
    void EndFrame(const std::function<void(const SDL_Texture*)>& forget);
    static constexpr std::uint64_t kStaleFrames = 120;
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

private:
    struct Natural {
        int width = 0, height = 0;
        bool svg = false;
        bool ok = false;
    };
    using Key = std::tuple<std::string, bool, int>;  // name, grey, rasterisation step
    // The same key looked up without building its string (a frame asks for every sprite it draws).
    using KeyView = std::tuple<std::string_view, bool, int>;
    // Compares a stored key and a looked-up view alike, as views: clang's library finds no
    // ordering between tuples of different member types.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return KeyView{std::get<0>(a), std::get<1>(a), std::get<2>(a)} <
                   KeyView{std::get<0>(b), std::get<1>(b), std::get<2>(b)};
        }
    };

    const Natural& NaturalOf(const std::string& name);
    [[nodiscard]] static int StepOf(float pixelWidth, float pixelHeight, const Natural& natural);
    [[nodiscard]] bool Has(const std::string& name, bool gray, int step) const;
    TexturePtr Make(const std::string& name, bool gray, int step, const Natural& natural);
    // The pixels of a texture, as Make uploads them; safe on any thread (reads files only).
    [[nodiscard]] SurfacePtr Rasterise(const std::string& name, bool gray, int step, const Natural& natural) const;
    TexturePtr Upload(SurfacePtr surface);
    // A streaming texture holding the surface's pixels, and in `lent` a surface over the
    // texture's own pixels (the software renderer's); null when SDL cannot make one.
    TexturePtr LendingTexture(const SDL_Surface& surface, SurfacePtr& lent);

    SDL_Renderer& renderer_;
    const SpriteFiles& files_;
    std::map<std::string, Natural> naturals_;
    struct Made {
        TexturePtr texture;
        std::uint64_t asked = 0;  // the frame it was last asked for in
    };
    std::map<Key, Made, KeyLess> textures_;
    std::uint64_t frame_ = 1;
    bool asked_ = false;  // anything asked for since the last look for stale steps
    std::vector<std::pair<Key, const Natural*>> missing_;  // kept for Prefetch
    bool keepPixels_ = false;
    std::map<const SDL_Texture*, SurfacePtr> pixels_;
};

// Turns an image grey in place: the look of a disabled element.
void Desaturate(SDL_Surface& surface);
// True when every pixel of an ARGB8888 surface is fully opaque.
[[nodiscard]] bool IsOpaque(const SDL_Surface& surface);

}  // namespace platform
