#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "SoftwareTarget.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The game's own sprites, on SDL's software renderer, as the window draws them.
struct LendingCache {
    LendingCache() { cache.KeepPixels(); }
    void EndFrame() {
        cache.EndFrame([this](const SDL_Texture* texture) { forgotten.insert(texture); });
    }
    testing::SoftwareTarget target{64, 64, SDL_PIXELFORMAT_ARGB8888};
    SpriteFiles files{fs::path(BRONTAVO_ASSET_DIR) / "sprites"};
    SpriteCache cache{*target.sdl, files};
    std::set<const SDL_Texture*> forgotten;
};

TEST(SpriteCache, TheStretchesReadTheTexturesOwnPixelsNotACopy) {
    LendingCache c;
    SDL_Texture* coin = c.cache.Get("coin", false, 48, 48);
    ASSERT_NE(coin, nullptr);
    const SDL_Surface* lent = c.cache.PixelsOf(coin);
    ASSERT_NE(lent, nullptr);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(coin, nullptr, &pixels, &pitch), 0);
    SDL_UnlockTexture(coin);
    EXPECT_EQ(lent->pixels, pixels);
    EXPECT_EQ(lent->pitch, pitch);
    int w = 0, h = 0;
    SDL_QueryTexture(coin, nullptr, nullptr, &w, &h);
    EXPECT_EQ(lent->w, w);
    EXPECT_EQ(lent->h, h);
    const auto* centre = static_cast<const Uint32*>(lent->pixels) + (h / 2) * (pitch / 4) + w / 2;
    EXPECT_NE(*centre >> 24, 0u) << "the coin's own pixels, not an empty texture";
}

TEST(SpriteCache, AStepLeftBehindByAnotherStepOfItsSpriteIsLetGo) {
    LendingCache c;
    SDL_Texture* opening = c.cache.Get("panel", false, 100, 125);  // an opening panel, small
    SDL_Texture* lock = c.cache.Get("lock", false, 48, 48);        // drawn once, no other step drawn
    c.EndFrame();
    SDL_Texture* open = nullptr;
    for (std::uint64_t frame = 1; frame < SpriteCache::kStaleFrames; ++frame) {
        open = c.cache.Get("panel", false, 400, 500);  // the panel as it settles
        // One sprite drawn at two sizes in every frame keeps both.
        EXPECT_NE(c.cache.Get("coin", false, 48, 48), nullptr);
        EXPECT_NE(c.cache.Get("coin", false, 24, 24), nullptr);
        c.EndFrame();
    }
    ASSERT_NE(opening, open);
    EXPECT_TRUE(c.forgotten.empty());
    EXPECT_EQ(c.cache.size(), 5u);
    EXPECT_EQ(c.cache.Get("panel", false, 400, 500), open);
    c.EndFrame();
    EXPECT_EQ(c.forgotten, std::set<const SDL_Texture*>{opening});
    EXPECT_EQ(c.cache.size(), 4u);
    EXPECT_NE(c.cache.PixelsOf(lock), nullptr);
    EXPECT_NE(c.cache.PixelsOf(open), nullptr);
    // Drawn again, the small step is made again.
    EXPECT_NE(c.cache.Get("panel", false, 100, 125), nullptr);
    EXPECT_EQ(c.cache.size(), 5u);
}

}  // namespace
}  // namespace platform
