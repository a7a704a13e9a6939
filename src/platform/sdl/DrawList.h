#pragma once
#include <SDL.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdl/ClipStack.h"

namespace platform {

// One drawing step of a frame, in output pixels, with every input that decides its pixels:
// two equal lists draw the same picture. The renderer compares a frame's list with the one it
// drew last and leaves the output alone when they match.
struct DrawCommand {
    enum class Kind { PushClip, PopClip, Fill, Quad, Image, Text };
    Kind kind = Kind::Fill;
    engine::Rect px{};
    engine::Color color{};
    // Image
    std::string sprite{};
    bool gray = false, flipX = false, flipY = false, preserveAspect = false;
    engine::Image::FillMethod fillMethod = engine::Image::FillMethod::None;
    float fill = 1;
    // Text: the label is the cache's key for its texture, its content is compared here.
    const engine::Text* label = nullptr;
    std::string text{};
    float fontSize = 0, pixelsPerUnit = 0;
    bool bold = false, wrap = false;
    engine::Text::Align alignment = engine::Text::Align::Center;
    // Quad
    std::array<SDL_FPoint, 4> corners{};
    // Where a text landed once laid out (its lines can reach past px); not compared.
    engine::Rect placed{};
    bool isPlaced = false;

    bool operator==(const DrawCommand& o) const;
};

using DrawList = std::vector<DrawCommand>;

// Drops every step that an opaque fill over the whole of the list's first clip (the canvas) hides:
// everything before the last such fill, except the clips still open around it. A screen that
// covers the map (a fight) then leaves what moves below it (sailing ships) out of the frame, and
// a frame in which only those moved equals the one before. Keeps its buffers between frames.
class CoveredSteps {
public:
    void Drop(DrawList& list);

private:
    ClipStack clips_;
    std::vector<std::size_t> open_, openAtCover_;
};

// Drops every step that a later one paints over wholly with opaque pixels (a panel over the map's
// sailing ships), within the clips each is drawn under, and then the clips left holding nothing.
// A ship moving under the dock screen's panel then leaves the frame as it was. Keeps its buffers
// between frames.
class HiddenSteps {
public:
    // The pixels a step surely paints opaque, before its clip (empty: none or too few to try).
    using Opaque = std::function<SDL_Rect(const DrawCommand&)>;
    // Lays a text out (DrawCommand::placed), so its reach is known.
    using Place = std::function<void(DrawCommand&)>;
    void Drop(DrawList& list, const Opaque& opaque, const Place& place);

private:
    [[nodiscard]] static bool Under(const DrawCommand& c, const SDL_Rect& clip, const SDL_Rect& cover);
    std::vector<SDL_Rect> clips_, clipOf_;
    std::vector<char> hidden_;
    struct Open {
        std::size_t at;  // the clip's place in the list kept
        bool holds;      // something drawn inside it is kept
    };
    std::vector<Open> open_;
};

}  // namespace platform
