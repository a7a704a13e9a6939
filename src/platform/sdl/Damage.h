#pragma once
#include <SDL.h>

#include <vector>

#include "platform/sdl/DrawList.h"

namespace platform {

// The parts of the output a new frame must draw again, from the frame's drawing steps and the
// ones drawn last. Each rectangle is drawn again whole (cleared, then every step inside it), so
// the result matches a full draw pixel for pixel: a rectangle grows until every picture, text
// and polygon touching it lies wholly inside, because a stretched copy cut by a clip samples
// its texture differently from the whole copy. Fills are the exception: cut, they give the same
// pixels, which keeps the full-screen sea out of the growing.
class Damage {
public:
    // Compares the lists; steps equal in both keep their text placement. False when the lists
    // are too different to tell what moved (everything is drawn then).
    bool Compare(DrawList& now, const DrawList& before);
    // The rectangles to draw, inside output; call once every text of `now` is placed.
    [[nodiscard]] std::vector<SDL_Rect> Rects(const DrawList& now, const DrawList& before, SDL_Rect output);

    // Every pixel a step can change, before clipping.
    [[nodiscard]] static SDL_Rect Reach(const DrawCommand& c);

private:
    static std::vector<SDL_Rect> Visible(const DrawList& list, SDL_Rect output);
    static void Grow(std::vector<SDL_Rect>& rects, const DrawList& now, const std::vector<SDL_Rect>& visible);
    static void Merge(std::vector<SDL_Rect>& rects);

    std::vector<std::size_t> changedNow_, changedBefore_;
};

}  // namespace platform
