#pragma once
#include <filesystem>
#include <memory>

#include "platform/sdl/CanvasView.h"

struct SDL_Renderer;

namespace engine {
class Scene;
}

namespace platform {

// Draws the active object tree of a scene onto an SDL renderer: depth first, children in order
// (later is on top), the canvas letterboxed into the renderer's output. Sprites come from
// spriteDir (<name>.svg or <name>.png); texts use DejaVu Sans.
class Renderer {
public:
    Renderer(SDL_Renderer& target, std::filesystem::path spriteDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output (black bars) and draws the scene; does not present.
    void Draw(const engine::Scene& scene);
    // The canvas placement of the last Draw (input maps pointer pixels with it).
    [[nodiscard]] const CanvasView& view() const { return view_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CanvasView view_;
};

}  // namespace platform
