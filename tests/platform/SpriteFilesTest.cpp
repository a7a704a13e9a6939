#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/SpriteFiles.h"

namespace {

using Size = std::optional<std::pair<int, int>>;
volatile unsigned char heapSink = 0;  // keeps the dirtying of the heap from being left out

class SvgHeaderTest : public ::testing::Test {
protected:
    Size SizeOf(const std::string& text) {
        std::ofstream(file_) << text;
        return platform::SpriteFiles::SvgHeaderSize(file_);
    }
    ~SvgHeaderTest() override { std::filesystem::remove(file_); }
    std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                  ("brontavo-svg-header-" + std::to_string(::getpid()) + ".svg");
};

TEST_F(SvgHeaderTest, ReadsPlainPixelSizesAndLeavesTheRestToTheRasteriser) {
    const struct {
        const char* svg;
        Size size;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48" viewBox="0 0 96 48"></svg>)",
         std::pair{96, 48}},
        {R"(<?xml version="1.0"?><svg width='10px' height='20.5'/>)", std::pair{10, 21}},
        {R"(<svg stroke-width="3" width="7" height="8"/>)", std::pair{7, 8}},
        {R"(<svg width="10mm" height="20mm"/>)", std::nullopt},
        {R"(<svg width="100%" height="100%"/>)", std::nullopt},
        {R"(<svg viewBox="0 0 10 10"/>)", std::nullopt},
        {R"(<svg width="0" height="5"/>)", std::nullopt},
        {R"(<svg width="-5" height="5"/>)", std::nullopt},
        {"not an svg at all", std::nullopt},
        {R"(<svg width="5" height="5")", std::nullopt},  // tag never closed
    };
    for (const auto& c : cases) EXPECT_EQ(SizeOf(c.svg), c.size) << c.svg;
}

// The quick size must be the size the rasteriser gives, for every sprite the game ships.
TEST(SpriteFilesTest, HeaderSizesOfTheGameSpritesMatchTheRasterisedSizes) {
    const std::filesystem::path dir = std::filesystem::path(BRONTAVO_ASSET_DIR) / "sprites";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".svg") continue;
        const Size header = platform::SpriteFiles::SvgHeaderSize(entry.path());
        ASSERT_TRUE(header) << entry.path() << " states no pixel width and height";
        SDL_Surface* s = IMG_Load(entry.path().string().c_str());
        ASSERT_NE(s, nullptr) << entry.path() << ": " << IMG_GetError();
        EXPECT_EQ(*header, std::pair(s->w, s->h)) << entry.path();
        SDL_FreeSurface(s);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no sprites found in " << dir;
}

// A partly redrawn frame must equal a whole redraw, so a sprite must rasterise to the same pixels
// every time. The rasteriser reads memory it never wrote for some features (dashed strokes); the
// heap is dirtied between the loads so that such a read shows.
TEST(SpriteFilesTest, EveryGameSpriteRasterisesToTheSamePixelsEachTime) {
    const std::filesystem::path dir = std::filesystem::path(BRONTAVO_ASSET_DIR) / "sprites";
    const platform::SpriteFiles files(dir);
    auto pixels = [](const SDL_Surface& s) {
        std::string bytes;
        for (int y = 0; y < s.h; ++y)
            bytes.append(static_cast<const char*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch,
                         static_cast<std::size_t>(s.w) * 4);
        return bytes;
    };
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".svg") continue;
        const std::string name = entry.path().stem().string();
        std::string first;
        for (int round = 0; round < 4; ++round) {
            const platform::SurfacePtr s = files.Load(name, 25, 25);
            ASSERT_TRUE(s) << name;
            ASSERT_EQ(s->format->BytesPerPixel, 4) << name;
            if (round == 0)
                first = pixels(*s);
            else
                EXPECT_EQ(pixels(*s), first) << name << " came out otherwise in load " << round + 1;
            std::vector<unsigned char> dirt(1 << 16, static_cast<unsigned char>(0x35 * (round + 1)));
            heapSink = dirt.data()[round];
        }
    }
}

}  // namespace
