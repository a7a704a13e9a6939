#include "platform/sdl/SpriteFiles.h"

#include <SDL_image.h>

#include <mutex>
#include <set>

#include "engine/Log.h"

namespace platform {
namespace {

SurfacePtr ReadSized(const std::filesystem::path& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return s;
}

}  // namespace

std::optional<std::filesystem::path> SpriteFiles::Find(const std::string& name) const {
    for (const char* ext : {".svg", ".png"}) {
        auto file = dir_ / (name + ext);
        if (std::filesystem::is_regular_file(file)) return file;
    }
    return std::nullopt;
}

SurfacePtr SpriteFiles::Load(const std::string& name, int width, int height) const {
    auto file = Find(name);
    if (!file) {
        ReportOnce((dir_ / name).string(), "sprite '" + name + "': no file " +
                                               (dir_ / (name + ".svg")).string() +
                                               " (nor .png); drawn as a plain rectangle");
        return nullptr;
    }
    bool sized = IsSvg(*file) && width > 0 && height > 0;
    SurfacePtr s = sized ? ReadSized(*file, width, height) : SurfacePtr(IMG_Load(file->string().c_str()));
    if (!s) {
        ReportOnce(file->string(), "sprite '" + name + "': cannot read " + file->string() + ": " +
                                       IMG_GetError() + "; drawn as a plain rectangle");
    }
    return s;
}

void SpriteFiles::ReportOnce(const std::string& key, const std::string& line) const {
    // Once per file for the whole run: a broken sprite drawn every frame must not flood the log.
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(key).second) engine::Log::Warning(line);
}

}  // namespace platform
