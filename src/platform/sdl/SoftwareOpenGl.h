#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// Whether the desktop's OpenGL runs on the processor (Mesa's llvmpipe or softpipe, as on a
// machine without a GPU or under an X server without one). There the window draws with SDL's
// software renderer instead: emulated OpenGL shades every pixel of every frame.
class SoftwareOpenGl {
public:
    // Asks the driver behind a renderer that SDL made with OpenGL.
    [[nodiscard]] static bool Drives(SDL_Renderer* renderer);
    // Tells it without starting OpenGL (its library, its code generator and its shader cache
    // cost some 45 ms), where that is certain: no GPU device on this Linux machine, or an X
    // server that offers no direct rendering at all. False where it cannot tell, and when a
    // render driver was asked for by name.
    [[nodiscard]] static bool KnownFor(SDL_Window* window);
};

}  // namespace platform
