/*
 * Answers size questions from the engine's images out of a map that fills as sprites are asked
 * for. Install sets the directory and then hands Lookup to engine::Image; both work on one shared
 * State under its mutex.
 */
#include "platform/sdl/SpriteSizes.h"

#include <map>
#include <mutex>

#include "engine/ui/Image.h"
#include "platform/sdl/SpriteFiles.h"

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path dir;
    std::map<std::string, engine::Vec2> sizes;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void SpriteSizes::Install(std::filesystem::path spriteDir) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.dir = std::move(spriteDir);
        // Sizes found in the former directory must not answer for the new one.
        s.sizes.clear();
    }
    engine::Image::InstallSizeLookup(&SpriteSizes::Lookup);
}

engine::Vec2 SpriteSizes::Lookup(const std::string& sprite) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (auto it = s.sizes.find(sprite); it != s.sizes.end()) return it->second;
    engine::Vec2 size{100, 100};
    if (!sprite.empty()) {
        if (auto natural = SpriteFiles(s.dir).NaturalSize(sprite))
            size = {static_cast<float>(natural->first), static_cast<float>(natural->second)};
    }
    // The fallback size is kept as well, so an unreadable sprite is not tried again until the next
    // Install.
    s.sizes[sprite] = size;
    return size;
}

}  // namespace platform
