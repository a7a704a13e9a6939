#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/ScaledSprites.h"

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

// The same request finds the same texture; past the byte limit the least recently drawn goes.
TEST(ScaledSprites, KeepsEachStretchOnceAndDropsTheLeastRecentPastItsBytes) {
    Target target;
    const SurfacePtr pixels = Sprite(32, 32);
    TexturePtr texture(SDL_CreateTextureFromSurface(target.sdl.get(), pixels.get()));
    constexpr std::size_t kTen = 10 * 10 * 4;  // the bytes of a 10 x 10 stretch
    ScaledSprites stretched(*target.sdl, 3 * kTen);
    const SDL_Rect all{0, 0, 32, 32};
    SDL_Texture* first = stretched.Get(*texture, *pixels, all, 10, 10);
    EXPECT_EQ(stretched.Get(*texture, *pixels, all, 10, 10), first);
    (void)stretched.Get(*texture, *pixels, all, 10, 10, true, false);  // mirrored: a stretch of its own
    (void)stretched.Get(*texture, *pixels, all, 10, 10, false, true);
    EXPECT_EQ(stretched.size(), 3u);
    EXPECT_EQ(stretched.bytes(), 3 * kTen);
    EXPECT_EQ(stretched.Get(*texture, *pixels, all, 10, 10), first);  // recent again: kept
    (void)stretched.Get(*texture, *pixels, all, 5, 20);               // as many bytes more: the oldest goes
    EXPECT_EQ(stretched.size(), 3u);
    EXPECT_EQ(stretched.bytes(), 3 * kTen);
    EXPECT_EQ(stretched.Get(*texture, *pixels, all, 10, 10), first);
    (void)stretched.Get(*texture, *pixels, all, 20, 20);  // more than the limit alone: kept by itself
    EXPECT_EQ(stretched.size(), 1u);
}

// A panel growing open draws its sprite at a new size each frame: only the size it settles on
// stays, beside sizes that stay on screen.
TEST(ScaledSprites, LetsGoOfTheSizesOfAnAnimation) {
    Target target;
    const SurfacePtr pixels = Sprite(32, 32);
    TexturePtr texture(SDL_CreateTextureFromSurface(target.sdl.get(), pixels.get()));
    ScaledSprites stretched(*target.sdl);
    const SDL_Rect all{0, 0, 32, 32};
    SDL_Texture* still = stretched.Get(*texture, *pixels, all, 8, 8);  // the same sprite, standing
    stretched.EndFrame();
    for (int size = 20; size <= 30; ++size) {
        (void)stretched.Get(*texture, *pixels, all, size, size);
        stretched.EndFrame();
    }
    EXPECT_EQ(stretched.size(), 2u);
    EXPECT_EQ(stretched.bytes(), (8 * 8 + 30 * 30) * 4u);
    EXPECT_EQ(stretched.Get(*texture, *pixels, all, 8, 8), still);
    // The settled size, drawn again in later frames, stays.
    SDL_Texture* settled = stretched.Get(*texture, *pixels, all, 30, 30);
    stretched.EndFrame();
    (void)stretched.Get(*texture, *pixels, all, 12, 12);
    stretched.EndFrame();
    EXPECT_EQ(stretched.Get(*texture, *pixels, all, 30, 30), settled);
    EXPECT_EQ(stretched.size(), 3u);
}

TEST(ScaledSprites, MirrorsAsAFlippedCopyDoes) {
    const SurfacePtr pixels = Sprite(7, 5);
    const SurfacePtr mirrored(SDL_ConvertSurface(pixels.get(), pixels->format, 0));
    Mirror(*mirrored, true, true);
    auto at = [](const SDL_Surface& s, int x, int y) {
        return static_cast<const Uint32*>(s.pixels)[y * s.pitch / 4 + x];
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(at(*mirrored, x, y), at(*pixels, 6 - x, 4 - y)) << x << "," << y;
}

}  // namespace
}  // namespace platform
