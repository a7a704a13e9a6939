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
class ScreenReadabilityTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Log::SetEcho(false);
        dir = fs::temp_directory_path() / ("brontavo-readable-" + std::to_string(::getpid()) + "-" + GetParam());
        fs::remove_all(dir);
        fs::create_directories(dir);
        test::SeedSaves(kScreens, GetParam(), dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    fs::path dir;
};

TEST_P(ScreenReadabilityTest, EveryTextIsReadable) {
    int screens = 0;
    const auto result = test::RunScreenScript(kScreens / (GetParam() + ".script"), kAssets, dir,
                                              [&](scene::Game& game, const fs::path& name) {
        ++screens;
        for (Size size : kSizes) {
            ReadabilityCheck check(kAssets / "sprites", size.width, size.height);
            for (const auto& p : check.Check(game.scene()))
                ADD_FAILURE() << name.string() << " at " << size.width << "x" << size.height << ": " << p.text << ": "
                              << p.problem;
        }
    });
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_GT(screens, 0) << "the script shows no screen";
}

std::vector<std::string> Scripts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kScreens))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenReadabilityTest, ::testing::ValuesIn(Scripts()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace platform
