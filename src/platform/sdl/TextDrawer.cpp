#include "platform/sdl/TextDrawer.h"

#include <cmath>

#include "engine/ui/Text.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/RichText.h"
#include "platform/sdl/SpriteCache.h"

namespace platform {
namespace {

TextCache::Wrap WrapOf(engine::Text::Align align) {
    switch (align) {
        case engine::Text::Align::Left:
            return TextCache::Wrap::Left;
        case engine::Text::Align::Right:
            return TextCache::Wrap::Right;
        case engine::Text::Align::Center:
            break;
    }
    return TextCache::Wrap::Center;
}

constexpr float kIconScale = 0.9f;  // icons a little smaller than the line, like the glyphs

}  // namespace

void TextDrawer::Draw(const DrawCommand& label) {
    if (label.text.empty() || label.color.a <= 0) return;
    int size = static_cast<int>(std::lround(label.fontSize * label.pixelsPerUnit));
    if (size < 3) return;  // too small to read; skip instead of rendering noise
    auto runs = ParseRichText(label.text);
    if (HasSprites(runs)) return DrawWithIcons(label, size);
    std::string plain;
    for (const auto& run : runs) plain += run.text;
    DrawPlain(plain, label, size);
}

float TextDrawer::StartX(const DrawCommand& label, float width) {
    const engine::Rect& px = label.px;
    switch (label.alignment) {
        case engine::Text::Align::Left:
            return px.x;
        case engine::Text::Align::Right:
            return px.x + px.width - width;
        case engine::Text::Align::Center:
            break;
    }
    return px.x + (px.width - width) / 2;
}

void TextDrawer::DrawPlain(const std::string& text, const DrawCommand& label, int size) {
    if (text.empty()) return;
    const engine::Rect& px = label.px;
    int width = cache_.Width(text, size, label.bold);
    int wrap = width > px.width + 1 && px.width >= 1 ? static_cast<int>(px.width) : 0;
    auto rendered = cache_.Get({label.label, 0}, text, size, label.bold, wrap, WrapOf(label.alignment));
    if (!rendered.texture) return;
    auto w = static_cast<float>(rendered.width);
    auto h = static_cast<float>(rendered.height);
    engine::Rect at{StartX(label, w), px.y + (px.height - h) / 2, w, h};
    painter_.Texture(*rendered.texture, at, label.color, false, false);
}

void TextDrawer::DrawWithIcons(const DrawCommand& label, int size) {
    auto runs = ParseRichText(label.text);
    float line = static_cast<float>(cache_.LineHeight(size, label.bold));
    float icon = line * kIconScale;
    float total = 0;
    for (const auto& run : runs)
        total += run.sprite.empty() ? static_cast<float>(cache_.Width(run.text, size, label.bold)) : icon;
    float x = StartX(label, total);
    float top = label.px.y + (label.px.height - line) / 2;
    int index = 0;
    for (const auto& run : runs) {
        if (!run.sprite.empty()) {
            // Icons keep their own colours; only the label's transparency applies.
            if (SDL_Texture* t = sprites_.Get(run.sprite, false, icon, icon))
                painter_.Texture(*t, {x, top + (line - icon) / 2, icon, icon},
                                 engine::Color{1, 1, 1, label.color.a}, false, false);
            x += icon;
            continue;
        }
        auto rendered = cache_.Get({label.label, index++}, run.text, size, label.bold);
        if (rendered.texture) {
            auto w = static_cast<float>(rendered.width);
            painter_.Texture(*rendered.texture, {x, top, w, static_cast<float>(rendered.height)}, label.color,
                             false, false);
            x += w;
        }
    }
}

}  // namespace platform
