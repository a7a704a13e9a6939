#pragma once
#include "engine/RectTransform.h"
#include "engine/ui/Color.h"
#include "platform/sdl/TextCache.h"

namespace engine {
class Text;
}

namespace platform {

class Painter;
class SpriteCache;

// Lays out and draws a text label inside its pixel rectangle: centred vertically, aligned
// left, centre or right, wrapped when too wide. A label with inline <sprite name="x"> tags
// is laid out on one line with the icons at the text's height.
class TextDrawer {
public:
    TextDrawer(SDL_Renderer& renderer, Painter& painter, SpriteCache& sprites)
        : painter_(painter), sprites_(sprites), cache_(renderer) {}

    // pixelsPerUnit: output pixels per canvas unit at the label (canvas scale times object scale).
    void Draw(const engine::Text& text, const engine::Rect& px, float pixelsPerUnit, engine::Color color);
    [[nodiscard]] TextCache& cache() { return cache_; }

private:
    void DrawPlain(const std::string& text, const engine::Text& label, const engine::Rect& px, int size,
                   engine::Color color);
    void DrawWithIcons(const engine::Text& label, const engine::Rect& px, int size, engine::Color color);
    [[nodiscard]] float StartX(const engine::Text& label, const engine::Rect& px, float width) const;

    Painter& painter_;
    SpriteCache& sprites_;
    TextCache cache_;
};

}  // namespace platform
