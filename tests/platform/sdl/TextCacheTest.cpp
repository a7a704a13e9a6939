#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/FontFile.h"

namespace platform {
namespace {

// A software renderer on a small surface: the cache needs a renderer for its textures.
class TextCacheTest : public ::testing::Test {
protected:
    TextCacheTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(SDL_CreateSoftwareRenderer(surface.get())),
          cache(*sdl) {}
    static int Measured(const std::string& text, int size, bool bold) {
        FontPtr font(TTF_OpenFont(FontFile(bold).c_str(), size));
        int w = 0, h = 0;
        TTF_SizeUTF8(font.get(), text.c_str(), &w, &h);
        return w;
    }
    SurfacePtr surface;
    SdlRendererPtr sdl;
    TextCache cache;
};

// Every (text, size, weight) measured once while it stays among the kept widths; the widths are
// SDL_ttf's; the least recently asked go first once the cache is full, and come back measured again.
TEST_F(TextCacheTest, WidthsAreMeasuredOncePerFontSizeAndText) {
    struct Case {
        std::string text;
        int size;
        bool bold;
    };
    const Case cases[] = {{"1.25K", 40, false}, {"1.25K", 40, true}, {"1.25K", 41, false},
                          {"1.26K", 40, false}, {"Dock unlocked", 64, true}, {"ü €", 30, false}};
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) EXPECT_EQ(cache.Width(c.text, c.size, c.bold), Measured(c.text, c.size, c.bold));
    EXPECT_EQ(cache.widthsMeasured(), std::size(cases));
    EXPECT_EQ(cache.Width("", 40, false), 0);

    for (std::size_t i = 0; i < TextCache::kMaxWidths; ++i) (void)cache.Width(std::to_string(i), 20, false);
    const std::size_t before = cache.widthsMeasured();
    (void)cache.Width(std::to_string(TextCache::kMaxWidths - 1), 20, false);  // recent: kept
    EXPECT_EQ(cache.widthsMeasured(), before);
    EXPECT_EQ(cache.Width(cases[0].text, cases[0].size, cases[0].bold), Measured(cases[0].text, 40, false));
    EXPECT_EQ(cache.widthsMeasured(), before + 1);  // the oldest went
}

}  // namespace
}  // namespace platform
