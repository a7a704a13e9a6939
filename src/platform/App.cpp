#include "platform/App.h"

#include <cxxabi.h>

#include <fstream>
#include <iostream>
#include <memory>

#include "engine/Random.h"
#include "engine/WallClock.h"
#include "platform/AppOptions.h"
#include "platform/GameServices.h"
#include "platform/headless/ScriptRunner.h"
#include "scene/Game.h"

namespace platform {
namespace {

std::string TypeName(const engine::Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : mangled;
}

void DumpTree(const engine::GameObject& o, std::ostream& out) {
    if (o.parent()) {
        out << o.path() << (o.activeSelf() ? "" : " (inactive)");
        for (const auto& c : o.components()) out << " [" << TypeName(*c) << "]";
        out << "\n";
    }
    for (const auto& child : o.children()) DumpTree(*child, out);
}

scene::GameOptions GameOptionsFrom(const AppOptions& o) { return {o.assetDir, o.saveDir}; }

int RunHeadless(const AppOptions& o) {
    std::error_code error;
    if (std::filesystem::is_directory(o.script, error)) {
        std::cerr << "brontavo: --script '" << o.script.string() << "' is a folder, not a script file\n";
        return 1;
    }
    std::ifstream script(o.script);
    if (!script) {
        std::cerr << "brontavo: cannot read script '" << o.script.string() << "'\n";
        return 1;
    }
    engine::ManualWallClock clock(o.now.value_or(engine::SystemWallClock().NowSeconds()));
    engine::ScopedWallClock useClock(clock);
    if (o.seed) engine::Random::Seed(*o.seed);
    GameServices services(o);
    ScriptRunner runner([&] { return services.Launch(GameOptionsFrom(o)); }, clock, std::cout);
    const PixelSize shotSize = o.size.value_or(PixelSize{1080, 1920});
    runner.SetScreenshot([shotSize](scene::Game& game, const std::filesystem::path& file) {
        SaveScreenshot(game, file, shotSize);
    });
    auto result = runner.Run(script);
    if (!result.ok) {
        std::cerr << "brontavo: " << o.script.filename().string() << ": " << result.reason << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    AppOptions o;
    try {
        o = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "brontavo: " << e.what() << "\n" << AppUsage();
        return 1;
    }
    if (o.help) {
        std::cout << AppUsage() << "\n" << ScriptRunner::CommandHelp();
        return 0;
    }
    if (o.version) {
        std::cout << "brontavo " << AppVersion() << "\n";
        return 0;
    }
    if (o.headless) return RunHeadless(o);
    if (o.dumpTree) {
        GameServices services(o);
        auto game = services.Launch(GameOptionsFrom(o));
        DumpTree(game->scene().root(), std::cout);
        return 0;
    }
    return RunWindow(o);
}

}  // namespace platform
