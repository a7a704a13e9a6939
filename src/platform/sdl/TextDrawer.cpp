/*
 * Places a label's text and icons in its pixel rectangle and, when asked, paints them. Draw and
 * Place both run Lay, which picks the pixel size and hands over to DrawPlain or DrawWithIcons; the
 * two differ only in painting_. Each texture passes through Put, which grows placed_, the
 * rectangle finally returned, and paints only while painting_ is set.
 */
#include "platform/sdl/TextDrawer.h"

#include <algorithm>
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
constexpr int kMinPixels = 3;      // below this a text is noise, not letters

}  // namespace

engine::Rect TextDrawer::Draw(const DrawCommand& label) {
    painting_ = true;
    return Lay(label);
}

engine::Rect TextDrawer::Place(const DrawCommand& label) {
    // Textures are still rendered into the cache, because the place depends on their size; only
    // the painting in Put is left out.
    painting_ = false;
    engine::Rect at = Lay(label);
    painting_ = true;
    return at;
}

void TextDrawer::Put(SDL_Texture& texture, const engine::Rect& at, engine::Color tint) {
    // The first piece replaces the empty rectangle; a union with it would stretch the result to
    // the origin.
    if (placed_.width <= 0 || placed_.height <= 0) {
        placed_ = at;
    } else {
        // Right and bottom are taken before x and y move, as they depend on the old corner. Pieces
        // at x 10 and 30, 20 and 15 wide, give right 45 and width 35.
        float right = std::max(placed_.x + placed_.width, at.x + at.width);
        float bottom = std::max(placed_.y + placed_.height, at.y + at.height);
        placed_.x = std::min(placed_.x, at.x);
        placed_.y = std::min(placed_.y, at.y);
        placed_.width = right - placed_.x;
        placed_.height = bottom - placed_.y;
    }
    if (painting_) painter_.Texture(texture, at, tint, false, false);
}

engine::Rect TextDrawer::Lay(const DrawCommand& label) {
    placed_ = {};
    if (label.text.empty() || label.color.a <= 0) return placed_;
    int size = static_cast<int>(std::lround(label.fontSize * label.pixelsPerUnit));
    if (size < kMinPixels) return placed_;  // too small to read; skip instead of rendering noise
    // Most labels hold no tag at all: drawn as they stand, nothing parsed nor copied.
    if (label.text.find('<') == std::string::npos) {
        DrawPlain(label.text, label, size);
        return placed_;
    }
    auto runs = ParseRichText(label.text);
    if (HasSprites(runs)) {
        DrawWithIcons(label, size);
        return placed_;
    }
    // Without icons the runs are joined again, so the text is one texture that can wrap or shrink
    // as a whole.
    std::string plain;
    for (const auto& run : runs) plain += run.text;
    DrawPlain(plain, label, size);
    return placed_;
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
    // Text wider than the rectangle gets a start left of it and sticks out equally on both sides.
    return px.x + (px.width - width) / 2;
}

int TextDrawer::Shrunk(int size, float width, float room) {
    // One pixel of excess is tolerated, and a rectangle narrower than a pixel gives nothing to fit
    // to, so the size stays.
    if (width <= room + 1 || room < 1 || width <= 0) return size;
    // Glyph widths do not scale exactly with the size: one step down more than the ratio.
    return std::max(kMinPixels, static_cast<int>(std::floor(static_cast<float>(size) * room / width)) - 1);
}

int TextDrawer::WidestLine(const std::string& text, int size, bool bold) {
    int widest = 0;
    // The bound includes text.size(), so a trailing newline yields one last empty line of width 0;
    // start then passes the end and the loop stops.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        widest = std::max(widest, cache_.Width(std::string_view(text).substr(start, end - start), size, bold));
        start = end + 1;
    }
    return widest;
}

float TextDrawer::IconLineWidth(const std::vector<TextRun>& runs, int size, bool bold) {
    const float icon = static_cast<float>(cache_.LineHeight(size, bold)) * kIconScale;
    float total = 0;
    for (const auto& run : runs)
        total += run.sprite.empty() ? static_cast<float>(cache_.Width(run.text, size, bold)) : icon;
    return total;
}

void TextDrawer::DrawPlain(const std::string& text, const DrawCommand& label, int size) {
    if (text.empty()) return;
    const engine::Rect& px = label.px;
    if (!label.wrap) size = Shrunk(size, static_cast<float>(WidestLine(text, size, label.bold)), px.width);
    int width = cache_.Width(text, size, label.bold);
    // Wrapping is asked for only when the text is over a pixel too wide; 0 leaves breaks to the
    // newlines alone.
    int wrap = label.wrap && width > px.width + 1 && px.width >= 1 ? static_cast<int>(px.width) : 0;
    auto rendered = cache_.Get({label.label, 0}, text, size, label.bold, wrap, WrapOf(label.alignment));
    if (!rendered.texture) return;
    auto w = static_cast<float>(rendered.width);
    auto h = static_cast<float>(rendered.height);
    // Text taller than the rectangle overflows evenly: height 30 in 20 starts 5 pixels above it.
    engine::Rect at{StartX(label, w), px.y + (px.height - h) / 2, w, h};
    Put(*rendered.texture, at, label.color);
}

void TextDrawer::DrawWithIcons(const DrawCommand& label, int size) {
    auto runs = ParseRichText(label.text);
    // One line always: too wide, the whole line with its icons is drawn smaller.
    size = Shrunk(size, IconLineWidth(runs, size, label.bold), label.px.width);
    // Line height, icon side and total are all taken again at the reduced size, since icons follow
    // the line height.
    float line = static_cast<float>(cache_.LineHeight(size, label.bold));
    float icon = line * kIconScale;
    const float total = IconLineWidth(runs, size, label.bold);
    float x = StartX(label, total);
    float top = label.px.y + (label.px.height - line) / 2;
    // Counts text runs only, giving each its own cache slot: text, icon, text uses 0 and 1. With a
    // shared slot the runs would replace each other's texture at every drawing.
    int index = 0;
    for (const auto& run : runs) {
        if (!run.sprite.empty()) {
            // Icons keep their own colours; only the label's transparency applies.
            if (SDL_Texture* t = sprites_.Get(run.sprite, false, icon, icon))
                Put(*t, {x, top + (line - icon) / 2, icon, icon}, engine::Color{1, 1, 1, label.color.a});
            // Advances even when the sprite has no texture, because IconLineWidth counted its room
            // in the total.
            x += icon;
            continue;
        }
        auto rendered = cache_.Get({label.label, index++}, run.text, size, label.bold);
        if (rendered.texture) {
            auto w = static_cast<float>(rendered.width);
            Put(*rendered.texture, {x, top, w, static_cast<float>(rendered.height)}, label.color);
            x += w;
        }
    }
}

}  // namespace platform
