#pragma once
#include "engine/RectTransform.h"
#include "engine/ui/Color.h"
#include <string>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/RichText.h"
#include "platform/sdl/TextCache.h"

namespace platform {

class Painter;
class SpriteCache;

// Lays out and draws a text label inside its pixel rectangle: centred vertically, aligned
// left, centre or right. Too wide, a label that may wrap breaks into lines; any other is drawn
// at the largest size that fits the rectangle's width. A label with inline <sprite name="x">
// tags is laid out on one line with the icons at the text's height.
class TextDrawer {
public:
    TextDrawer(SDL_Renderer& renderer, Painter& painter, SpriteCache& sprites)
        : painter_(painter), sprites_(sprites), cache_(renderer) {}

    // A Text command: its label's text in its rectangle, pixelsPerUnit output pixels per canvas
    // unit at the label (canvas scale times object scale).
    // Returns where the text landed (empty when nothing was drawn).
    engine::Rect Draw(const DrawCommand& label);
    // Lays the text out as Draw would, without drawing: where it would land.
    engine::Rect Place(const DrawCommand& label);
    [[nodiscard]] TextCache& cache() { return cache_; }

private:
    void DrawPlain(const std::string& text, const DrawCommand& label, int size);
    void DrawWithIcons(const DrawCommand& label, int size);
    // The pixel size at which a line of `width` pixels at `size` fits `room` pixels.
    [[nodiscard]] static int Shrunk(int size, float width, float room);
    [[nodiscard]] int WidestLine(const std::string& text, int size, bool bold);
    [[nodiscard]] float IconLineWidth(const std::vector<TextRun>& runs, int size, bool bold);
    [[nodiscard]] static float StartX(const DrawCommand& label, float width);
    engine::Rect Lay(const DrawCommand& label);
    void Put(SDL_Texture& texture, const engine::Rect& at, engine::Color tint);

    Painter& painter_;
    SpriteCache& sprites_;
    TextCache cache_;
    bool painting_ = true;
    engine::Rect placed_{};
};

}  // namespace platform
