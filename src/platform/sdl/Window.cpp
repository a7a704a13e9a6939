#include "platform/sdl/Window.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/sdl/Input.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlSubsystems.h"
#include "platform/sdl/SoftwareOpenGl.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/StartupTimes.h"

namespace platform {
namespace {

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}

constexpr int kPausedWaitMs = 100;  // how long a minimised window sleeps between event checks
constexpr double kStatsPeriod = 5;
#ifdef __GLIBC__
constexpr int kOwnMappingBytes = 128 * 1024;  // glibc's own starting threshold
#endif

int StartVideo() {
    auto subsystems = SdlSubsystems::Lock();
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void StopVideo() {
    auto subsystems = SdlSubsystems::Lock();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace

void Window::PrepareProcess() {
    // Mesa's software OpenGL spreads every frame over one rasteriser thread per core; for a
    // small frame that costs far more in waking threads than it gains. Hardware drivers ignore
    // the variable, and a value the user set wins.
    setenv("LP_NUM_THREADS", "1", 0);
#ifdef __GLIBC__
    // Pixels (sprites rasterised, stretched, texts) come in blocks of hundreds of kilobytes, and
    // a screen's opening animation makes and frees many. glibc raises its threshold for giving
    // such a block its own mapping each time one is freed, after which they come from the heap
    // and stay in the process when freed. A fixed threshold keeps every large block a mapping of
    // its own, returned to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

bool Window::ShowError(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

Window::Window(Settings settings) : settings_(std::move(settings)) {
    if (StartVideo() != 0)
        throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
    StartupTimes::Mark("video system");
    // Without a display SDL falls back to drivers that show nothing; a window there would run
    // unseen forever. Only a driver asked for by name (tests) may be one of those.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && *asked)) {
        StopVideo();
        throw WindowError("no display found (video driver '" + driver + "')");
    }
    // Hidden until placed: its frame's size is known only once it exists. Made at the place it
    // takes without a frame (on the display a centred window opens on): SDL waits for each later
    // change of size or place to take, polling every 10 ms.
    WindowRect first{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowPlacement::kMinWidth,
                     WindowPlacement::kMinHeight};
    WindowRect min = first;
    if (!settings_.sizedByPage) {
        const Placement unframed = PlacementFor(0, 0, 0, 0, 0);
        first = unframed.place;
        min = unframed.min;
    }
    window_ = SDL_CreateWindow(settings_.title.c_str(), first.x, first.y, first.width, first.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                                   (settings_.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
    if (window_ && !settings_.sizedByPage)
        SDL_SetWindowMinimumSize(window_, std::min(min.width, first.width), std::min(min.height, first.height));
    if (!window_) {
        std::string why = SDL_GetError();
        StopVideo();
        throw WindowError("cannot open a window: " + why);
    }
    if (settings_.sizedByPage) SDL_ShowWindow(window_);
    else Place();
    StartupTimes::Mark("window");
    // OpenGL emulated on the processor shades every pixel of every frame, even the ones kept;
    // SDL's own software renderer keeps the window's pixels and redraws only what changed.
    // Its window surface must then be X's own image, not a texture of that same OpenGL.
    if (SoftwareOpenGl::KnownFor(window_)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        StartupTimes::Mark("accelerated renderer");
        if (sdlRenderer_ && SoftwareOpenGl::Drives(sdlRenderer_)) {
            SDL_DestroyRenderer(sdlRenderer_);
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sdlRenderer_ = nullptr;
        }
    }
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        StopVideo();
        throw WindowError("cannot draw into the window: " + why);
    }
    StartupTimes::Mark("renderer");
    renderer_ = std::make_unique<Renderer>(*sdlRenderer_, settings_.spriteDir);
    input_ = std::make_unique<Input>();
    stats_ = SDL_getenv("BRONTAVO_FRAME_STATS") != nullptr;
}

namespace {

// At most this long for the window manager to frame the shown window (none may, as over a bare
// X server or a display that draws no frames), looked at every millisecond: the frame comes a
// few milliseconds after the window shows, and the first picture waits for it.
constexpr int kFrameWaits = 250;
constexpr Uint32 kFrameWaitMs = 1;

struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
    [[nodiscard]] bool known() const { return top || left || bottom || right; }
};

// The title bar and borders the window manager draws round the window: 0 where the driver cannot
// tell, and on X11 until the window has been shown once.
Frame FrameOf(SDL_Window* window) {
    Frame f;
    SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right);
    return f;
}

}  // namespace

void Window::Place() {
    // Hidden, the window has no frame yet; its place is set before it shows, so that it does not
    // appear elsewhere first, and set again once the frame is known: the place is the inside of
    // the window, and a title bar above it would otherwise push its lower edge off the screen,
    // and a remembered place would creep down by the title bar at every start.
    const Frame before = FrameOf(window_);
    if (before.known()) PlaceInside(before.top, before.left, before.bottom, before.right);
    SDL_ShowWindow(window_);
    if (before.known()) return;
    // The window manager tells the frame by a message after the window shows (on X11 a property
    // of the window); waited for a moment, the events it brings stay queued for the game.
    Frame after = FrameOf(window_);
    for (int i = 0; i < kFrameWaits && !after.known(); ++i) {
        SDL_Delay(kFrameWaitMs);
        SDL_PumpEvents();
        after = FrameOf(window_);
    }
    if (after.known()) PlaceInside(after.top, after.left, after.bottom, after.right);
}

Window::Placement Window::PlacementFor(int display, int top, int left, int bottom, int right) const {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        SDL_GetDisplayBounds(display, &bounds);
    const WindowRect usable{bounds.x + left, bounds.y + top, std::max(1, bounds.w - left - right),
                            std::max(1, bounds.h - top - bottom)};
    std::optional<WindowRect> asked;
    if (settings_.size) asked = WindowRect{0, 0, settings_.size->first, settings_.size->second};
    const auto remembered = settings_.placeDir.empty() ? std::nullopt : WindowPlacement::Load(settings_.placeDir);
    return {WindowPlacement::Choose(usable, asked, remembered), WindowPlacement::Minimum(usable)};
}

void Window::PlaceInside(int top, int left, int bottom, int right) {
    const Placement p = PlacementFor(std::max(0, SDL_GetWindowDisplayIndex(window_)), top, left, bottom, right);
    SDL_SetWindowMinimumSize(window_, std::min(p.min.width, p.place.width), std::min(p.min.height, p.place.height));
    SDL_SetWindowSize(window_, p.place.width, p.place.height);
    SDL_SetWindowPosition(window_, p.place.x, p.place.y);
}

void Window::RememberPlace() const {
    // A window of a size asked for on the command line (a picture of a phone's screen) is not
    // where the player keeps the game.
    if (settings_.placeDir.empty() || !window_ || settings_.size) return;
    // Full screen and minimised are states, not places: the windowed place is kept.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    WindowRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.width, &r.height);
    WindowPlacement::Save(settings_.placeDir, r);
}

Window::~Window() {
    RememberPlace();
    input_.reset();
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    // While the sound worker is inside SDL's start of its audio (looking for a device can take a
    // tenth of a second, and longer without one), the video system is left for the process's end
    // to close: stopping it would race that start, and waiting for it is what the quit avoids.
    auto subsystems = SdlSubsystems::TryLock();
    if (subsystems.owns_lock()) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Begin(engine::Scene& scene) {
    input_->SetScene(scene);
    if (engine::Application::sleepTimeout == engine::Application::kNeverSleep) SDL_DisableScreenSaver();
    running_ = true;
    last_ = Seconds();
}

bool Window::Turn(engine::Scene& scene, const Callbacks& callbacks) {
    PollEvents(callbacks);
    if (!running_) return false;
    double now = Seconds();
    auto dt = static_cast<float>(std::min<double>(now - last_, kMaxDelta));
    last_ = now;
    if (paused_) return true;  // a minimised game stands still, as on a phone in the background
    if (callbacks.frame)
        callbacks.frame(dt);
    else
        scene.Frame(dt);
    Show(scene, now);
    if (callbacks.drawn) callbacks.drawn();
    return running_;
}

void Window::Run(engine::Scene& scene, const Callbacks& callbacks) {
    int fps = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate
                                                       : settings_.framesPerSecond;
    double period = 1.0 / std::max(1, fps);
    Begin(scene);
    double next = last_ + period;
    while (Turn(scene, callbacks)) {
        if (paused_) continue;  // the paused wait for events paces the loop
        // Sleep to the next frame time; after a long stall start afresh instead of racing.
        double now = Seconds();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000));
        next = std::max(next + period, Seconds() - period);
    }
    if (callbacks.quit) callbacks.quit();
}

void Window::ShowStopped(const engine::Scene& scene, const std::string& message, bool wait) {
    bool drawable = true;
    bool open = true;
    renderer_->Invalidate();
    while (open) {
        if (drawable) {
            try {
                if (renderer_->DrawIfChanged(scene)) Present();
            } catch (const std::exception&) {
                drawable = false;
            }
        }
        if (!drawable) {
            if (!message.empty())
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, settings_.title.c_str(), message.c_str(), window_);
            return;
        }
        if (!wait) return;
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, kPausedWaitMs)) continue;
        do {
            if (e.type == SDL_QUIT) open = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                open = false;
            if (e.type == SDL_WINDOWEVENT) renderer_->Invalidate();
        } while (SDL_PollEvent(&e));
    }
}

void Window::Show(const engine::Scene& scene, double now) {
    bool background = !focused_ || hidden_;
    bool presented = false;
    if (!background || now - lastDrawn_ >= kBackgroundDrawPeriod) {
        presented = renderer_->DrawIfChanged(scene);
        if (presented) {
            if (!firstShown_) StartupTimes::Mark("first frame drawn");
            Present();
            if (!firstShown_) StartupTimes::Mark("first frame presented");
            firstShown_ = true;
            lastDrawn_ = now;
        }
    }
    if (stats_) CountFrame(presented, now);
}

// Where the picture is drawn straight into the window's own image (SDL's software renderer), only
// the rectangles that changed are sent to the window system: a few ships sailing change a small
// part of the window, and sending all of it was most of the X server's work.
void Window::Present() {
    const std::vector<SDL_Rect>& areas = renderer_->redrawnAreas();
    if (!renderer_->drawsIntoKeptOutput() || areas.empty()) {
        SDL_RenderPresent(sdlRenderer_);
        return;
    }
    SDL_RenderFlush(sdlRenderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size())) != 0)
        SDL_RenderPresent(sdlRenderer_);
}

void Window::CountFrame(bool presented, double now) {
    ++updates_;
    presents_ += presented ? 1 : 0;
    if (statsSince_ == 0) statsSince_ = now;
    if (now - statsSince_ < kStatsPeriod) return;
    double span = now - statsSince_;
    SDL_Log("frames: %.1f updates/s, %.1f drawn/s", updates_ / span, presents_ / span);
    updates_ = presents_ = 0;
    statsSince_ = now;
}

void Window::PollEvents(const Callbacks& callbacks) {
    SDL_Event e;
    bool any = paused_ ? SDL_WaitEventTimeout(&e, kPausedWaitMs) != 0 : SDL_PollEvent(&e) != 0;
    while (any) {
        switch (e.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(e.window.event, callbacks);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true, callbacks);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false, callbacks);
                break;
            default:
                if (!paused_) input_->HandleEvent(e, renderer_->view());
        }
        any = SDL_PollEvent(&e) != 0;
    }
}

void Window::OnWindowEvent(int windowEvent, const Callbacks& callbacks) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true, callbacks);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(false, callbacks);
            renderer_->Invalidate();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            if (callbacks.focus) callbacks.focus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            if (callbacks.focus) callbacks.focus(true);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            renderer_->Invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The window system may have dropped the picture; the next frame draws it again.
            renderer_->Invalidate();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            running_ = false;
            break;
        default:
            break;
    }
}

void Window::SetPaused(bool paused, const Callbacks& callbacks) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (callbacks.pause) callbacks.pause(paused);
}

}  // namespace platform
