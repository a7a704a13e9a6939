#pragma once
#include <SDL.h>

#include <vector>

#include "platform/sdl/DrawList.h"

namespace platform {

// The parts of the output a new frame must draw again, from the frame's drawing steps and the
// ones drawn last. Each rectangle is drawn again whole (cleared, then every step inside it), so
// the result matches a full draw pixel for pixel: a rectangle grows until every step whose cut
// gives other pixels than its whole lies wholly inside. Fills, cut, give the same pixels, and so
// do pictures and texts where the painter copies them whole under the clip (CopiesWholeCopies);
// polygons and pies always grow it, as do stretched copies on renderers that stretch as they
// copy (a cut copy samples its texture differently from the whole one).
class Damage {
public:
    // Compares the lists; steps equal in both keep their text placement. False when the lists
    // are too different to tell what moved (everything is drawn then).
    bool Compare(DrawList& now, const DrawList& before);
    // The rectangles to draw, inside output, into `rects`; call once every text of `now` is placed.
    void Rects(const DrawList& now, const DrawList& before, SDL_Rect output, std::vector<SDL_Rect>& rects);

    // Pictures and texts are copied pixel for pixel from whole stretched sprites (the painter's
    // stretcher), so a cut of one gives the pixels of the whole: they need not grow a rectangle.
    void CopiesWholeCopies(bool whole) { copiesWhole_ = whole; }

    // Every pixel a step can change, before clipping.
    [[nodiscard]] static SDL_Rect Reach(const DrawCommand& c);

private:
    // What each step of the list can change inside the output and its clips, into `visible`.
    void Visible(const DrawList& list, SDL_Rect output, std::vector<SDL_Rect>& visible);
    void Grow(std::vector<SDL_Rect>& rects, const DrawList& now, const std::vector<SDL_Rect>& visible) const;
    [[nodiscard]] bool Grows(const DrawCommand& c) const;
    static void Merge(std::vector<SDL_Rect>& rects);

    std::vector<std::size_t> changedNow_, changedBefore_;
    // Kept between frames: a frame allocates nothing for them.
    std::vector<SDL_Rect> visibleNow_, visibleBefore_, clips_;
    bool copiesWhole_ = false;
};

}  // namespace platform
