// A helper of bench/idle_cpu.sh: where the window's pointer must go to tap through a script. Plays
// the script headless on a copy of a save folder, as the window would show it, and prints for
// every `tap PATH` line the window pixel (x y) at the centre of what a finger would touch, in a
// window of the given size; every other line just runs.
//
//   brontavo_tap_points SAVE_DIR SCRIPT [WIDTH HEIGHT]
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/ui/PointerRouter.h"
#include "platform/AppOptions.h"
#include "platform/GameServices.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/sdl/CanvasView.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: brontavo_tap_points SAVE_DIR SCRIPT [WIDTH HEIGHT]\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const int width = argc > 4 ? std::atoi(argv[3]) : 540, height = argc > 4 ? std::atoi(argv[4]) : 960;
    const fs::path copy = fs::temp_directory_path() / ("brontavo-tap-points-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(argv[1], copy, fs::copy_options::recursive);
    std::ifstream script(argv[2]);
    if (!script) {
        std::cerr << "brontavo_tap_points: cannot read " << argv[2] << "\n";
        return 2;
    }
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock{static_cast<double>(std::time(nullptr))};
    engine::ScopedWallClock useClock{clock};
    platform::AppOptions options;
    options.assetDir = BRONTAVO_ASSET_DIR;
    options.saveDir = copy;
    platform::GameServices services(options);
    std::ostringstream out;
    platform::ScriptRunner runner(
        [&] {
            return services.Launch({options.assetDir, options.saveDir});
        },
        clock, out);
    int status = 0;
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string verb, path;
        words >> verb >> path;
        if (verb == "tap") {
            engine::Scene& scene = runner.game().scene();
            const engine::GameObject* target = scene.Find(path);
            const auto reach =
                target ? engine::PointerRouter(scene).ReachButton(*target) : engine::PointerRouter::Reach{};
            if (!target || !reach.ok()) {
                std::cerr << "brontavo_tap_points: cannot tap " << path << "\n";
                status = 1;
                break;
            }
            const engine::Rect canvas = scene.canvas();
            const auto view = platform::CanvasView::Fit(canvas.width, canvas.height, width, height);
            const engine::Vec2 at = view.ToPixels(reach.point);
            std::cout << static_cast<int>(at.x) << " " << static_cast<int>(at.y) << "\n";
        }
        std::istringstream one(line);
        if (const auto result = runner.Run(one); !result.ok) {
            std::cerr << "brontavo_tap_points: " << result.reason << "\n";
            status = 1;
            break;
        }
    }
    fs::remove_all(copy);
    return status;
}
