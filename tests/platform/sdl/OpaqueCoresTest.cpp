/*
 * Checks the search for a sprite's fully opaque middle rectangle, first on small surfaces drawn
 * from text, then on the real panel sprite. The drawn cases call OpaqueMiddle directly and compare
 * exact rectangles, while the panel goes through OpaqueCores by name and is held only to loose
 * bounds on its fractions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/OpaqueCores.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {
namespace {

// A surface drawn from rows of characters: '#' opaque, '+' half transparent, '.' clear.
SurfacePtr Drawn(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter.
    const int w = static_cast<int>(rows.front().size()), h = static_cast<int>(rows.size());
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // All three kinds of pixel share one colour, so only alpha can tell them apart: '+'
            // gives 0x80336699.
            row[x] = (c == '#' ? 0xff000000u : c == '+' ? 0x80000000u : 0u) | 0x336699u;
        }
    }
    return s;
}

TEST(OpaqueMiddle, GrowsFromTheMiddleWhileEveryNewRowAndColumnIsOpaque) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        SDL_Rect middle;
    };
    const Case cases[] = {
        {"opaque all over", {"######", "######", "######", "######"}, {0, 0, 6, 4}},
        {"cut corners: clear of them",
         {".######.", "########", "########", "########", "########", ".######."},
         {1, 0, 6, 6}},
        {"a hole in the middle", {"#####", "##.##", "#####"}, {0, 0, 0, 0}},
        {"half transparent pixels stop it",
         {"########", "#######+", "########", "########"},
         {0, 0, 7, 4}},
        {"a clear column on one side", {"#####.#", "#####.#", "#####.#"}, {0, 0, 5, 3}},
    };
    for (const Case& c : cases) {
        const SurfacePtr s = Drawn(c.rows);
        const SDL_Rect got = OpaqueMiddle(*s);
        // An empty result matches on width alone, whatever its position or height.
        EXPECT_TRUE(SDL_RectEquals(&got, &c.middle) || (got.w <= 0 && c.middle.w <= 0))
            << c.name << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

// The panel every screen stands on: opaque but for its rounded corners, read from its file.
TEST(OpaqueCores, ThePanelHasAnOpaqueMiddleBetweenItsRoundedCorners) {
    const SpriteFiles files(std::filesystem::path(BRONTAVO_ASSET_DIR) / "sprites");
    OpaqueCores cores(files);
    const OpaqueCores::Core* panel = cores.Of("panel");
    ASSERT_NE(panel, nullptr);
    // The core spans nearly the full width, so the corners must be avoided by giving up rows at
    // the top.
    EXPECT_LT(panel->fractions.x, 0.05f);
    EXPECT_GT(panel->fractions.width, 0.9f);
    EXPECT_GT(panel->fractions.y, 0.02f) << "the rounded corners are left out";
    EXPECT_GT(panel->fractions.height, 0.8f);
    EXPECT_EQ(cores.Of("no_such_sprite"), nullptr);
}

}  // namespace
}  // namespace platform
