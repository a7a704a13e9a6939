/*
 * Draws one frame into a surface in memory and saves it as a PNG, turning a failed surface,
 * renderer or write into an exception that carries SDL's error text.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include <stdexcept>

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
    // Declared before the renderer so that it is destroyed after it: the renderer draws into these
    // pixels.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        throw fail("cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) + " surface");
    // A software renderer draws straight into the surface: no window, no display.
    SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) throw fail("cannot make a software renderer");
    {
        Renderer renderer(*sdl, spriteDir_);
        renderer.Draw(scene);
        // SDL may still hold queued draw commands; flushing runs them, so the surface has the
        // whole picture before it is saved.
        SDL_RenderFlush(sdl.get());
    }
    if (file.has_parent_path()) {
        // A directory that cannot be made shows up as a failed write below.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) throw fail("cannot write the PNG");
}

}  // namespace platform
