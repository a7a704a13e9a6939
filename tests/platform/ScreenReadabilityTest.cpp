/*
 * Plays each script of a folder and, whenever it takes a screenshot, runs ReadabilityCheck on the
 * live scene, once per size in kSizes. Problems become test failures that name the screen, the
 * size and the label.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ReadabilityCheck.h"
#include "ScreenScript.h"
#include "engine/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = BRONTAVO_ASSET_DIR;
const fs::path kScreens = kAssets.parent_path() / "docs" / "screenshots";

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1080, 1920}, {540, 960}};

// Every screen the README shows (the scripts of docs/screenshots, each `screenshot` a screen),
// checked at a phone's and at half its resolution.
class ScreenReadabilityTest : public test::ScreenScriptTest {
protected:
    ScreenReadabilityTest() : ScreenScriptTest(kScreens) {}
};

TEST_P(ScreenReadabilityTest, EveryTextIsReadable) {
    int screens = 0;
    const auto result = test::RunScreenScript(kScreens / (GetParam() + ".script"), kAssets, dir,
                                              [&](scene::Game& game, const fs::path& name) {
        // Counted so that a script without a screenshot cannot pass unnoticed.
        ++screens;
        for (Size size : kSizes) {
            ReadabilityCheck check(kAssets / "sprites", size.width, size.height);
            for (const auto& p : check.Check(game.scene()))
                ADD_FAILURE() << name.string() << " at " << size.width << "x" << size.height << ": " << p.text << ": "
                              << p.problem;
        }
    });
    // Comes before the count, as a script that failed may have stopped short of its screenshots.
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_GT(screens, 0) << "the script shows no screen";
}

// The script's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenReadabilityTest, ::testing::ValuesIn(test::ScriptNames(kScreens)),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace platform
