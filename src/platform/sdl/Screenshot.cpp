#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {

Screenshot::Screenshot(std::filesystem::path spriteDir, int width, int height)
    : spriteDir_(std::move(spriteDir)), width_(width), height_(height) {}

void Screenshot::Save(const engine::Scene& scene, const std::filesystem::path& file) const {
    auto fail = [&](const std::string& what) {
        return std::runtime_error("screenshot " + file.string() + ": " + what + ": " + SDL_GetError());
    };
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        throw fail("cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) + " surface");
    // A software renderer draws straight into the surface: no window, no display.
    SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) throw fail("cannot make a software renderer");
    {
        Renderer renderer(*sdl, spriteDir_);
        renderer.Draw(scene);
        SDL_RenderFlush(sdl.get());
    }
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // The PNG is made in memory and written here, where every error of the write is seen:
    // SDL_image does not report a failed write of its file (a full disk, /dev/full).
    std::string png;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) throw fail("cannot make the PNG");
    sink->hidden.unknown.data1 = &png;
    sink->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(context->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    sink->close = [](SDL_RWops* context) -> int {
        SDL_FreeRW(context);
        return 0;
    };
    if (IMG_SavePNG_RW(surface.get(), sink, 1) != 0 || png.empty()) throw fail("cannot make the PNG");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) throw std::runtime_error("screenshot " + file.string() + ": cannot write the PNG");
}

}  // namespace platform
