#include "platform/sdl/SoftwareOpenGl.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace platform {
namespace {

// Every GPU driver of Linux shows itself under /dev/dri or as an NVIDIA node.
bool NoGpuDevice() {
#ifdef __linux__
    std::error_code error;
    for (const char* dir : {"/dev/dri", "/dev"}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0 || name.rfind("nvidia", 0) == 0)
                return false;
        }
    }
    return true;
#else
    return false;
#endif
}

// An X server without DRI2, DRI3 or NVIDIA's own GLX (a virtual frame buffer, say) leaves Mesa
// nothing but its software rasteriser, whatever the machine holds. SDL has Xlib loaded already;
// it is asked for by name so the game does not link it for this one question.
bool XServerWithoutDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    bool without = query != nullptr;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (without && query(info.info.x11.display, extension, &opcode, &event, &error)) without = false;
    }
    dlclose(xlib);
    return without;
#else
    (void)window;
    return false;
#endif
}

}  // namespace

bool SoftwareOpenGl::Drives(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos;
}

bool SoftwareOpenGl::KnownFor(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "x11" && name != "wayland") return false;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) return false;
    return NoGpuDevice() || (name == "x11" && XServerWithoutDirectRendering(window));
}

}  // namespace platform
