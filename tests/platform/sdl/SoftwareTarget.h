// A software renderer drawing into a surface of its own, and a pixel comparison of two such
// surfaces: what the renderer tests compare a cached frame against a whole redraw with.
#pragma once

#include <SDL.h>

#include "platform/sdl/SdlHandles.h"

namespace platform::testing {

struct SoftwareTarget {
    SoftwareTarget(int width, int height, Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)),
          sdl(SDL_CreateSoftwareRenderer(surface.get())) {}
    SurfacePtr surface;
    SdlRendererPtr sdl;
};

// Counts the pixels in which two surfaces of one size differ, in the bits of `mask` only (a format
// without alpha leaves its top byte to chance).
inline int DifferentPixels(const SDL_Surface& a, const SDL_Surface& b, Uint32 mask = 0xffffffffu) {
    int different = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint32*>(a.pixels) + y * a.pitch / 4;
        const auto* rowB = static_cast<const Uint32*>(b.pixels) + y * b.pitch / 4;
        for (int x = 0; x < a.w; ++x) different += (rowA[x] & mask) != (rowB[x] & mask) ? 1 : 0;
    }
    return different;
}

}  // namespace platform::testing
