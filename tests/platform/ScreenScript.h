#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"

#include "engine/Random.h"
#include "engine/WallClock.h"
#include "platform/AppOptions.h"
#include "platform/GameServices.h"
#include "platform/headless/ScriptRunner.h"

namespace platform::test {

// A script of screens run headless as docs/screenshots/make.sh runs it: the same wall clock and
// seed, on a save folder seeded with NAME.save.json and NAME.backup.json when they exist.
inline void SeedSaves(const std::filesystem::path& screens, const std::string& name,
                      const std::filesystem::path& saveDir) {
    for (const char* kind : {".save.json", ".backup.json"}) {
        const std::filesystem::path seed = screens / (name + kind);
        const char* target = kind == std::string(".save.json") ? "SaveFile.json" : "SaveFile.json.bak";
        if (std::filesystem::exists(seed)) std::filesystem::copy_file(seed, saveDir / target);
    }
}

inline ScriptRunner::Result RunScreenScript(const std::filesystem::path& script, const std::filesystem::path& assets,
                                            const std::filesystem::path& saveDir,
                                            ScriptRunner::Screenshot onScreenshot) {
    std::ifstream in(script);
    if (!in) return {false, "no script " + script.string()};
    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    engine::Random::Seed(7);
    AppOptions options;
    options.assetDir = assets;
    options.saveDir = saveDir;
    GameServices services(options);
    std::ostringstream out;
    ScriptRunner runner([&] { return services.Launch({options.assetDir, options.saveDir}); }, clock, out);
    runner.SetScreenshot(std::move(onScreenshot));
    return runner.Run(in);
}

// The names of the scripts in a folder, sorted: the parameters of a ScreenScriptTest.
inline std::vector<std::string> ScriptNames(const std::filesystem::path& screens) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(screens))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A test per script of a folder: a fresh save folder seeded for it, the log quiet.
class ScreenScriptTest : public ::testing::TestWithParam<std::string> {
protected:
    explicit ScreenScriptTest(std::filesystem::path screens) : screens(std::move(screens)) {}
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Log::SetEcho(false);
        dir = std::filesystem::temp_directory_path() /
              ("brontavo-screen-" + std::to_string(::getpid()) + "-" + GetParam());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SeedSaves(screens, GetParam(), dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    std::filesystem::path screens;
    std::filesystem::path dir;
};

}  // namespace platform::test
