#include "platform/sdl/ScaledSprites.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

// A sprite of hard-edged stripes and a soft alpha ramp, where any other sampling shows.
SurfacePtr Sprite(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint32*>(s->pixels) + y * s->pitch / 4 + x;
            const Uint32 a = static_cast<Uint32>(255 * x / (w - 1)), r = (x / 3) % 2 ? 255 : 20;
            *p = a << 24 | r << 16 | static_cast<Uint32>(y * 255 / h) << 8 | 90;
        }
    return s;
}

struct Target {
    Target()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_RGB888)),
          sdl(SDL_CreateSoftwareRenderer(surface.get())) {
        SDL_FillRect(surface.get(), nullptr, 0x203040);
    }
    SurfacePtr surface;
    SdlRendererPtr sdl;
};

// A stretched copy blended by SDL's software renderer and the kept stretch copied pixel for pixel
// give the same picture, down and up, whole sprite or part of it.
TEST(ScaledSprites, KeptStretchLooksAsSdlsStretchedCopy) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const SurfacePtr pixels = Sprite(96, 64);
    struct Case {
        SDL_Rect from;
        int width, height;
    };
    const Case cases[] = {{{0, 0, 96, 64}, 90, 60}, {{0, 0, 96, 64}, 51, 33}, {{10, 5, 40, 30}, 77, 51}};
    for (const Case& c : cases) {
        Target sdl, kept;
        TexturePtr a(SDL_CreateTextureFromSurface(sdl.sdl.get(), pixels.get()));
        TexturePtr b(SDL_CreateTextureFromSurface(kept.sdl.get(), pixels.get()));
        SDL_SetTextureBlendMode(a.get(), SDL_BLENDMODE_BLEND);
        const SDL_Rect at{7, 9, c.width, c.height};
        SDL_RenderCopy(sdl.sdl.get(), a.get(), &c.from, &at);
        SDL_RenderFlush(sdl.sdl.get());
        ScaledSprites stretched(*kept.sdl);
        SDL_Texture* s = stretched.Get(*b, *pixels, c.from, c.width, c.height);
        ASSERT_NE(s, nullptr);
        SDL_SetTextureBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(kept.sdl.get(), s, nullptr, &at);
        SDL_RenderFlush(kept.sdl.get());
        const std::size_t bytes = static_cast<std::size_t>(sdl.surface->pitch) * sdl.surface->h;
        EXPECT_EQ(std::memcmp(sdl.surface->pixels, kept.surface->pixels, bytes), 0)
            << c.width << "x" << c.height;
    }
}

// The same request finds the same texture; past the limit the least recently drawn goes.
TEST(ScaledSprites, KeepsEachStretchOnceAndDropsTheLeastRecent) {
    Target target;
    const SurfacePtr pixels = Sprite(32, 32);
    TexturePtr texture(SDL_CreateTextureFromSurface(target.sdl.get(), pixels.get()));
    ScaledSprites stretched(*target.sdl);
    const SDL_Rect all{0, 0, 32, 32};
    SDL_Texture* first = stretched.Get(*texture, *pixels, all, 10, 10);
    EXPECT_EQ(stretched.Get(*texture, *pixels, all, 10, 10), first);
    for (int i = 0; i < static_cast<int>(ScaledSprites::kMaxEntries) - 1; ++i)
        (void)stretched.Get(*texture, *pixels, all, 11 + i % 40, 11 + i / 40);
    EXPECT_EQ(stretched.size(), ScaledSprites::kMaxEntries);
    EXPECT_EQ(stretched.Get(*texture, *pixels, all, 10, 10), first);  // recent again: kept
    (void)stretched.Get(*texture, *pixels, all, 3, 3);                  // one more: the oldest goes
    EXPECT_EQ(stretched.size(), ScaledSprites::kMaxEntries);
}

}  // namespace
}  // namespace platform
