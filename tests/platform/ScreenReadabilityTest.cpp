#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ReadabilityCheck.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "platform/AppOptions.h"
#include "platform/GameServices.h"
#include "platform/headless/ScriptRunner.h"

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
        for (const char* kind : {".save.json", ".backup.json"}) {
            const fs::path seed = kScreens / (GetParam() + kind);
            const char* target = kind == std::string(".save.json") ? "SaveFile.json" : "SaveFile.json.bak";
            if (fs::exists(seed)) fs::copy_file(seed, dir / target);
        }
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    fs::path dir;
};

TEST_P(ScreenReadabilityTest, EveryTextIsReadable) {
    std::ifstream script(kScreens / (GetParam() + ".script"));
    ASSERT_TRUE(script) << "no script " << GetParam();
    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    engine::Random::Seed(7);
    AppOptions options;
    options.assetDir = kAssets;
    options.saveDir = dir;
    GameServices services(options);
    std::ostringstream out;
    ScriptRunner runner([&] { return services.Launch({options.assetDir, options.saveDir}); }, clock, out);
    int screens = 0;
    runner.SetScreenshot([&](scene::Game& game, const fs::path& name) {
        ++screens;
        for (Size size : kSizes) {
            ReadabilityCheck check(kAssets / "sprites", size.width, size.height);
            for (const auto& p : check.Check(game.scene()))
                ADD_FAILURE() << name.string() << " at " << size.width << "x" << size.height << ": " << p.text << ": "
                              << p.problem;
        }
    });
    const auto result = runner.Run(script);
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
