// The renderer that draws only what changed against a whole redraw of every frame, on the scenes
// that move most: a later game's ships sailing, a screen opening over the map, a fight.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ScreenScript.h"
#include "platform/sdl/Renderer.h"
#include "SoftwareTarget.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = BRONTAVO_ASSET_DIR;
const fs::path kSaves = kAssets.parent_path() / "docs" / "screenshots";
constexpr int kWidth = 270, kHeight = 480;
constexpr int kFrames = 150;

struct Target : testing::SoftwareTarget {
    Target() : SoftwareTarget(kWidth, kHeight, SDL_PIXELFORMAT_RGB888) {}
};

// RGB888 leaves the top byte of each pixel to chance.
int DifferentPixels(const SDL_Surface& a, const SDL_Surface& b) { return testing::DifferentPixels(a, b, 0xffffffu); }

// Pixels that differ between two surfaces outside every one of the rectangles.
int ChangedOutside(const SDL_Surface& a, const SDL_Surface& b, const std::vector<SDL_Rect>& rects) {
    int outside = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint32*>(a.pixels) + y * a.pitch / 4;
        const auto* rowB = static_cast<const Uint32*>(b.pixels) + y * b.pitch / 4;
        for (int x = 0; x < a.w; ++x) {
            if (rowA[x] == rowB[x]) continue;
            const SDL_Point p{x, y};
            outside += std::none_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
        }
    }
    return outside;
}

struct Scene {
    const char* name;
    const char* save;    // a save of docs/screenshots, or none
    const char* script;  // the taps before the frames compared (`screenshot` starts them)
};

class RendererScenesTest : public test::ScreenScriptTest {
protected:
    RendererScenesTest() : ScreenScriptTest(kSaves) {}
};

// Every frame of the scene, drawn by a renderer that redraws only the rectangles that changed,
// equals the same frame drawn whole, pixel for pixel, and changes nothing outside the rectangles
// it reports; most frames redraw a small part.
TEST_P(RendererScenesTest, EveryFrameEqualsAWholeRedraw) {
    static const Scene kScenes[] = {
        {"later", "later", "wait 2\nscreenshot go\n"},
        {"dockscreen", "dockscreen",
         "wait 1\ntap StartMap/Content/World/Port_3/Ui/InventoryButton\nscreenshot go\n"},
        {"fights", "fights",
         "wait 1\ntap Menu/Fight\nwait 1\ntap FightMap/Scroll/Points/Point4\nwait 1\n"
         "tap FightPreview/Panel/BtnStart\nscreenshot go\nwait 1\ntap FightStart/Panel/Wrapper/Cards/Card1\n"
         "tap FightStart/Panel/Wrapper/Cards/Card2\ntap FightStart/Panel/Wrapper/BtnStart\nscreenshot go\n"},
    };
    const Scene* scene = nullptr;
    for (const Scene& s : kScenes)
        if (GetParam() == s.name) scene = &s;
    ASSERT_NE(scene, nullptr);
    const fs::path script = dir / "compare.script";
    std::ofstream(script) << scene->script;
    Target kept, whole;
    Renderer changesOnly(*kept.sdl, kAssets / "sprites"), everything(*whole.sdl, kAssets / "sprites");
    // The whole redraw draws every step, those a screen or a panel hides too.
    everything.RecordHiddenSteps();
    int frames = 0, differing = 0, missed = 0;
    long redrawn = 0;
    auto compare = [&](scene::Game& game, const fs::path&) {
        for (int i = 0; i < kFrames; ++i) {
            game.Frame(1.0f / 60);
            const SurfacePtr before(SDL_DuplicateSurface(kept.surface.get()));
            const bool drew = changesOnly.DrawIfChanged(game.scene());
            everything.Draw(game.scene());
            SDL_RenderFlush(kept.sdl.get());
            SDL_RenderFlush(whole.sdl.get());
            const int different = DifferentPixels(*kept.surface, *whole.surface);
            if (different > 0 && differing++ == 0)
                ADD_FAILURE() << "frame " << frames << ": " << different << " pixels";
            if (drew && frames > 0) redrawn += changesOnly.redrawnPixels();
            // The window sends only these rectangles to the screen: nothing may change outside them.
            const int outside = drew ? ChangedOutside(*before, *kept.surface, changesOnly.redrawnAreas())
                                     : DifferentPixels(*before, *kept.surface);
            if (outside > 0 && missed++ == 0) ADD_FAILURE() << "frame " << frames << ": " << outside << " pixels outside";
            ++frames;
        }
    };
    const auto result = test::RunScreenScript(script, kAssets, dir, compare);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(differing, 0) << "of " << frames << " frames";
    EXPECT_EQ(missed, 0) << "frames changed outside their redrawn rectangles";
    // A whole redraw of every frame would be kFrames - 1 outputs.
    EXPECT_LT(redrawn, static_cast<long>(frames) * kWidth * kHeight / 2)
        << "the changes redrew most of the output";
}

INSTANTIATE_TEST_SUITE_P(Scenes, RendererScenesTest, ::testing::Values("later", "dockscreen", "fights"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace platform
