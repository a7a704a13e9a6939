#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreenScript.h"
#include "engine/Log.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = BRONTAVO_ASSET_DIR;
// The scripts (one `screenshot` each), their seed saves and the reference pictures.
const fs::path kScreens = kAssets.parent_path() / "tests" / "platform" / "screens";
constexpr int kWidth = 540, kHeight = 960;  // the window's size
// Up to this many levels in a channel a pixel counts as the same: the same picture drawn through
// another path of SDL's blitters (a kept frame, another pixel format, another SDL or librsvg
// build) rounds anti-aliased edges and blends a level or two apart, while anything moved,
// resized, recoloured or retexted differs by far more.
constexpr int kTolerance = 6;

SurfacePtr Draw(const engine::Scene& scene) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    {
        Renderer renderer(*sdl, kAssets / "sprites");
        renderer.Draw(scene);
        SDL_RenderFlush(sdl.get());
    }
    return surface;
}

struct Difference {
    int x = -1, y = -1;  // the first pixel (in reading order) beyond the tolerance
    SDL_Color expected{}, actual{};
    long pixels = 0;  // how many are beyond it
};

SDL_Color At(const SDL_Surface& s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};  // RGBA32: the bytes in this order
}

Difference Compare(const SDL_Surface& expected, const SDL_Surface& actual) {
    Difference d;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const SDL_Color e = At(expected, x, y), a = At(actual, x, y);
            const int most = std::max({std::abs(e.r - a.r), std::abs(e.g - a.g), std::abs(e.b - a.b), std::abs(e.a - a.a)});
            if (most <= kTolerance) continue;
            if (d.pixels++ == 0) d = {x, y, e, a, 1};
        }
    return d;
}

std::string Show(SDL_Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The main screens drawn headless against the pictures in tests/platform/screens. After an
// intended change of a screen, take the pictures again:
//     BRONTAVO_RETAKE_SCREENS=1 build/dbg/tests/brontavo_tests --gtest_filter='Screens/ScreenPictureTest.*'
class ScreenPictureTest : public test::ScreenScriptTest {
protected:
    ScreenPictureTest() : ScreenScriptTest(kScreens) {}
    // Runs the script; the picture of its `screenshot`.
    SurfacePtr Take() {
        SurfacePtr picture;
        const auto result = test::RunScreenScript(kScreens / (GetParam() + ".script"), kAssets, dir,
                                                  [&](scene::Game& game, const fs::path&) { picture = Draw(game.scene()); });
        EXPECT_TRUE(result.ok) << result.reason;
        return picture;
    }
};

TEST_P(ScreenPictureTest, LooksAsItsReferencePicture) {
    const SurfacePtr actual = Take();
    ASSERT_TRUE(actual) << "the script takes no screenshot";
    const fs::path reference = kScreens / (GetParam() + ".png");
    if (const char* retake = std::getenv("BRONTAVO_RETAKE_SCREENS"); retake && *retake) {
        ASSERT_EQ(IMG_SavePNG(actual.get(), reference.string().c_str()), 0) << SDL_GetError();
        std::cout << "taken again: " << reference.string() << "\n";
        return;
    }
    SurfacePtr loaded(IMG_Load(reference.string().c_str()));
    ASSERT_TRUE(loaded) << "no reference picture " << reference.string()
                        << " (take it: BRONTAVO_RETAKE_SCREENS=1, see README)";
    SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(expected->w, kWidth);
    ASSERT_EQ(expected->h, kHeight);
    const Difference d = Compare(*expected, *actual);
    if (d.pixels == 0) return;
    const fs::path out = fs::temp_directory_path() / "brontavo-screens" / (GetParam() + ".actual.png");
    fs::create_directories(out.parent_path());
    IMG_SavePNG(actual.get(), out.string().c_str());
    ADD_FAILURE() << GetParam() << ": " << d.pixels << " pixels differ from " << reference.string()
                  << " by more than " << kTolerance << " levels; the first at x " << d.x << ", y " << d.y
                  << " (from the top left): " << Show(d.actual) << " instead of " << Show(d.expected)
                  << " (RGBA). The picture drawn now: " << out.string()
                  << ". If the change is meant, take the references again (README, \"Reference pictures\").";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPictureTest, ::testing::ValuesIn(test::ScriptNames(kScreens)), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
}  // namespace platform
