#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace platform::test
