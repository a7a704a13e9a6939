/*
 * Builds a small scene of a blue backdrop and an orange top bar, saves it through Screenshot to a
 * PNG in a temporary folder, and loads that PNG back to compare single pixels with expected
 * colours. A test adds its own objects first, then calls Render, then reads points with At, which
 * depends on the picture Render left in the fixture. Checking the decoded file covers layout,
 * drawing and PNG writing together. The last test saves directly, since it expects an exception
 * and no picture.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Channels are ints, not bytes, so differences can go negative and a failed check prints numbers
// instead of characters.
struct Rgb {
    int r, g, b;
};

constexpr Color kSea{0.10f, 0.45f, 0.75f, 1};
constexpr Color kTopBar{0.95f, 0.55f, 0.10f, 1};
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};

// Adding 0.5 before the cast rounds to the nearest level: 0.45 gives 114.75 and becomes 115, where
// plain truncation would give 114. This holds for non-negative input.
int Byte(float v) {
    return static_cast<int>(v * 255 + 0.5f);
}
Rgb Of(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b)};
}

// A small scene rendered headless into a PNG, then read back pixel by pixel.
class ScreenshotTest : public ::testing::Test {
protected:
    // The process id and the test's name both go into the folder name, so tests running in
    // parallel processes don't overwrite one another's sprites and shots.
    ScreenshotTest()
        : dir(fs::temp_directory_path() / ("brontavo-shot-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Must be set before SDL's video starts, so that the tests run on a machine without a
        // display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Scene::SetCurrent(&scene);
        fs::create_directories(dir / "sprites");
        GameObject& sea = Stretch("Sea");
        sea.AddComponent<engine::Image>().color = kSea;
        GameObject& bar = scene.CreateObject("TopBar");
        // Both anchors lie on the top edge and the pivot is the bar's own top, so a width delta of
        // 0 means full width and the bar hangs 200 units down: y 1720 to 1920 on a canvas 1920
        // high.
        bar.rect.anchorMin = {0, 1};
        bar.rect.anchorMax = {1, 1};
        bar.rect.pivot = {0.5f, 1};
        bar.rect.sizeDelta = {0, 200};
        bar.AddComponent<engine::Image>().color = kTopBar;
    }
    ~ScreenshotTest() override {
        // The scene member is destroyed after this body, so the global pointer is cleared first
        // and can't be left dangling.
        engine::Scene::SetCurrent(nullptr);
        std::error_code ignored;
        // The error_code overload reports a failed removal by value; an exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(dir, ignored);
    }

    // With the anchors at opposite corners the size is relative to the parent, so a delta of 0
    // fills it exactly. Without a parent the object covers the canvas.
    GameObject& Stretch(const char* name, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.rect.anchorMin = {0, 0};
        o.rect.anchorMax = {1, 1};
        o.rect.sizeDelta = {0, 0};
        return o;
    }
    // An image of the given colour with its lower-left corner at `at` (canvas units).
    engine::Image& Box(const char* name, Vec2 at, Vec2 size, Color color, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        // Anchors and pivot all at the lower-left make the position the box's corner and the delta
        // its full size, so tests can work out sample points by plain addition, inside a parent as
        // well.
        o.rect.anchorMin = o.rect.anchorMax = {0, 0};
        o.rect.pivot = {0, 0};
        o.rect.anchoredPosition = at;
        o.rect.sizeDelta = size;
        auto& image = o.AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    void Render(int width = 1080, int height = 1920) {
        file = dir / "shot.png";
        // A new Screenshot is made for every call, so nothing held in the object itself carries
        // over when a test renders twice.
        Screenshot(dir / "sprites", width, height).Save(scene, file);
        shot.reset(IMG_Load(file.string().c_str()));
        ASSERT_TRUE(shot) << IMG_GetError();
        // The conversion finishes before reset frees the loaded surface, so reading from the old
        // one here is fine. RGBA32 fixes the byte order At relies on, whatever format the PNG
        // loaded as.
        shot.reset(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(shot);
    }
    // The pixel at a canvas point (y up) of a full-size shot, or at a pixel when `raw`.
    Rgb At(Vec2 p, bool raw = false) const {
        int x = static_cast<int>(p.x);
        // Surface rows run downwards while canvas y runs up, so in a 1920-high shot y 1900 is read
        // from row 1920 - 1 - 1900 = 19. The point must lie inside the picture, as there is no
        // bounds check.
        int y = raw ? static_cast<int>(p.y) : shot->h - 1 - static_cast<int>(p.y);
        auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        const Uint8* px = row + x * 4;
        return {px[0], px[1], px[2]};
    }
    // The small tolerance per channel absorbs rounding in blending and tinting.
    static void ExpectNear(Rgb got, Rgb want, const char* what, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }

    engine::Scene scene;
    fs::path dir;
    fs::path file;
    SurfacePtr shot;
};

TEST_F(ScreenshotTest, TopBarIsDrawnAtTheTopAndTheSeaElsewhere) {
    GameObject& title = scene.CreateObject("Title");
    title.rect.sizeDelta = {600, 120};
    auto& text = title.AddComponent<engine::Text>();
    text.text = "Harbour";
    text.fontSize = 80;
    Render();
    ASSERT_EQ(shot->w, 1080);
    ASSERT_EQ(shot->h, 1920);
    ExpectNear(At({540, 1900}), Of(kTopBar), "top bar");
    ExpectNear(At({20, 1725}), Of(kTopBar), "top bar, left end");
    ExpectNear(At({540, 1700}), Of(kSea), "just below the bar");
    ExpectNear(At({100, 300}), Of(kSea), "sea");
    // The white label leaves light pixels in its rectangle.
    int light = 0;
    // The title's 600 by 120 rectangle around the canvas centre (540, 960) spans x 240 to 840 and
    // y 900 to 1020. The sea's red is about 26, so a red above 200 can come only from the label.
    // The count stays low to allow for differences in glyph shapes.
    for (int x = 240; x < 840; x += 2)
        for (int y = 900; y < 1020; y += 2)
            if (At({static_cast<float>(x), static_cast<float>(y)}).r > 200) ++light;
    EXPECT_GT(light, 50);
}

TEST_F(ScreenshotTest, DisabledButtonIsDrawnTintedAndGreyed) {
    auto& enabled = Box("On", {100, 800}, {300, 150}, kRed);
    enabled.gameObject().AddComponent<engine::Button>();
    auto& disabled = Box("Off", {600, 800}, {300, 150}, kRed);
    auto& button = disabled.gameObject().AddComponent<engine::Button>();
    button.colors.disabled = {0.5f, 0.5f, 0.5f, 1};
    button.SetInteractable(false);
    Render();
    ExpectNear(At({250, 875}), Of(kRed), "interactable: untinted");
    // Tinted to half, then the Gray material: 0.3 of the red's half, darkened to 0.8.
    ExpectNear(At({750, 875}), {35, 35, 35}, "disabled: tinted and grey");
}

TEST_F(ScreenshotTest, HalfFilledImageLeavesItsRightHalfUndrawn) {
    auto& bar = Box("Fill", {100, 500}, {400, 100}, kRed);
    // The box spans x 100 to 500, so half filled it ends at x 300; the samples at 150 and 450 sit
    // well to either side.
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.SetFillAmount(0.5f);
    auto& pie = Box("Pie", {600, 500}, {200, 200}, kRed);
    // The pie's centre is (700, 600), and a quarter fill is expected to cover the part above and
    // to the right of it.
    pie.fillMethod = engine::Image::FillMethod::Radial;
    pie.SetFillAmount(0.25f);
    Render();
    ExpectNear(At({150, 550}), Of(kRed), "filled left half");
    ExpectNear(At({450, 550}), Of(kSea), "empty right half");
    ExpectNear(At({760, 660}), Of(kRed), "radial: the upper-right quarter");
    ExpectNear(At({640, 540}), Of(kSea), "radial: the lower-left stays empty");
}

TEST_F(ScreenshotTest, GroupAlphaAndMasksHideWhatTheyShould) {
    GameObject& group = Stretch("Faded");
    group.AddComponent<engine::CanvasGroup>().alpha = 0;
    Box("Ghost", {100, 100}, {200, 200}, kRed, &group);
    auto& window = Box("Window", {500, 100}, {200, 200}, kSea);
    window.gameObject().AddComponent<engine::Mask>();
    // The child starts at the window's corner and reaches x 1000, while the window ends at 700.
    // The sample at 850 is therefore inside the child but outside the mask.
    Box("Wide", {0, 0}, {500, 200}, kRed, &window.gameObject());  // spills out to the right
    auto& gray = Box("Gray", {100, 1200}, {200, 200}, kRed);
    gray.material = engine::Material::Gray;
    Render();
    ExpectNear(At({200, 200}), Of(kSea), "alpha 0 hides the child");
    ExpectNear(At({600, 200}), Of(kRed), "inside the mask");
    ExpectNear(At({850, 200}), Of(kSea), "clipped by the mask");
    Rgb g = At({200, 1300});
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_LT(g.r, Byte(kRed.r)) << "grey material is darker";
}

TEST_F(ScreenshotTest, MissingSpriteIsLoggedOnceAndDrawnAsItsColour) {
    // Lines logged by earlier tests would otherwise be counted below.
    engine::Log::Clear();
    auto& lost = Box("Lost", {100, 400}, {200, 200}, kRed);
    lost.sprite = "no_such_sprite_for_screenshot_test";
    Render();
    // The second render uses another Screenshot, so a single log line shows that the missing name
    // is remembered beyond one instance.
    Render();
    ExpectNear(At({200, 500}), Of(kRed), "plain rectangle");
    int lines = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.text.find("no_such_sprite_for_screenshot_test.svg") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(ScreenshotTest, ASpriteFileIsDrawn) {
    std::FILE* f = std::fopen((dir / "sprites" / "dot.svg").string().c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
               R"(<rect width="10" height="10" fill="#00ff00"/></svg>)",
               f);
    std::fclose(f);
    // White leaves the sprite's own colours unchanged by the tint, so the sample must be the SVG's
    // pure green.
    Box("Dot", {100, 400}, {200, 200}, Color::White()).sprite = "dot";
    Render();
    ExpectNear(At({200, 500}), {0, 255, 0}, "sprite pixels");
}

TEST_F(ScreenshotTest, OtherSizesAreLetterboxed) {
    // The 1080 by 1920 canvas scales by 1000/1920 to about 563 pixels wide, leaving bars of about
    // 219 at both sides. Samples are raw pixels because canvas points no longer match pixels one
    // to one.
    Render(1000, 1000);
    ExpectNear(At({10, 500}, true), {0, 0, 0}, "bar at the left");
    ExpectNear(At({500, 500}, true), Of(kSea), "canvas in the middle");
    ExpectNear(At({500, 3}, true), Of(kTopBar), "top bar at the top of the canvas");
}

TEST_F(ScreenshotTest, AnUnwritablePathThrowsNamingTheFile) {
    // A regular file stands where the path needs a folder, so the save fails even for a user whom
    // permissions wouldn't stop.
    fs::path bad = dir / "file-not-dir";
    std::FILE* f = std::fopen(bad.string().c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    try {
        Screenshot(dir / "sprites", 108, 192).Save(scene, bad / "shot.png");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("shot.png"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace platform
