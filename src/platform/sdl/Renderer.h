#pragma once
#include <SDL_rect.h>

#include <filesystem>
#include <memory>
#include <vector>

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
    // Draws the scene only when the picture would differ from the last one drawn (or the
    // output was lost); false when nothing was drawn and the output still shows the scene.
    // The check walks the tree and compares what it would draw: nothing has to report changes.
    [[nodiscard]] bool DrawIfChanged(const engine::Scene& scene);
    // The output no longer holds the last picture (window exposed, resized): draw next time.
    void Invalidate() { valid_ = false; }
    // Keeps the picture in a texture of its own even where the output keeps its pixels: the path
    // of renderers whose output is lost at every present (GPUs), for testing it on any renderer.
    void KeepFrameInTexture();
    // The bars above and below the canvas carry on its top and bottom rows instead of black: a
    // browser on a phone taller than the canvas shows the game's edges reaching the screen's.
    // Only where the picture is kept in a texture (a GPU's renderer, the browser's WebGL).
    void ContinueEdgesIntoBars();
    // Records every step, also those an opaque screen or panel hides (CoveredSteps, HiddenSteps):
    // the whole redraw a test compares the usual drawing with.
    void RecordHiddenSteps();
    // The output keeps what was copied to it from one frame to the next (a browser's canvas made
    // with preserveDrawingBuffer): only the parts of the kept texture drawn again are copied out.
    // Only where the picture is kept in a texture.
    void OutputKeepsPixels();
    // How many output pixels the last drawing redrew (all of them when drawn whole).
    [[nodiscard]] long redrawnPixels() const;
    // The rectangles of the output the last drawing changed (the whole output when drawn whole).
    [[nodiscard]] const std::vector<SDL_Rect>& redrawnAreas() const;
    // True where the renderer draws straight into an output that keeps its pixels between frames
    // (SDL's software renderer): nothing outside redrawnAreas() changed there.
    [[nodiscard]] bool drawsIntoKeptOutput() const;
    // The canvas placement of the last Draw (input maps pointer pixels with it).
    [[nodiscard]] const CanvasView& view() const { return view_; }

private:
    void Record(const engine::Scene& scene);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CanvasView view_;
    bool valid_ = false;
};

}  // namespace platform
