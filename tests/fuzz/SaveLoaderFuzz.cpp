// libFuzzer target for the save loader: every input is a SaveFile.json. The real game is built
// once from the assets; each input is loaded the way a resume loads it (read, check, apply, pay
// the offline earnings), one frame runs, and a pause saves it again. Whatever the file holds,
// this must neither crash, nor hang, nor trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "scene/Game.h"

#ifndef BRONTAVO_ASSET_DIR
#error "BRONTAVO_ASSET_DIR must name the assets folder"
#endif

namespace {

namespace fs = std::filesystem;

struct Harness {
    fs::path saveDir;
    engine::ManualWallClock clock{1'767'225'600.0};
    std::unique_ptr<scene::Game> game;

    Harness() {
        saveDir = fs::temp_directory_path() / ("brontavo-fuzz-" + std::to_string(::getpid()));
        engine::WallClock::Install(&clock);
        engine::Log::SetEcho(false);
        Clear();
        game = std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, saveDir});
        game->Frame(1.0f / 60);  // the first frame: started, a new game loaded
    }

    void Clear() const {
        std::error_code ignored;
        fs::remove_all(saveDir, ignored);
        fs::create_directories(saveDir, ignored);
    }

    void Run(const std::uint8_t* data, std::size_t size) {
        Clear();
        {
            std::ofstream out(saveDir / "SaveFile.json", std::ios::binary);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        clock.Advance(3600);  // an hour away each time, so the offline earnings run too
        game->scene().SendPause(false);
        game->Frame(1.0f / 60);
        game->scene().SendPause(true);
        engine::Log::Clear();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    harness.Run(data, size);
    return 0;
}
