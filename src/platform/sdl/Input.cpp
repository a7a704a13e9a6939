/*
 * Feeds SDL events to a pointer router, with positions converted to canvas coordinates by the view
 * passed along with each event. A key press goes to the key handler alone; other events are
 * offered to the mouse handler and then, if it declines, to the touch handler. Mouse positions are
 * scaled from window units to output pixels first, while finger positions are fractions of the
 * output. State kept between events is the window of the last key press, which the full-screen
 * callback reads, and up to two fingers with their last canvas positions.
 */
#include "platform/sdl/Input.h"

#include <SDL.h>

namespace platform {
namespace {

using engine::PointerRouter;
using engine::Vec2;

void ToggleFullScreen(unsigned windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return;
    // SDL's desktop full-screen value includes the plain full-screen bit, so testing for non-zero
    // catches either mode.
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Mouse positions come in the window's units, the view in the renderer's pixels: a high-DPI
// window (a browser's canvas on a dense screen) has more pixels than units.
Vec2 WindowToPixels(unsigned windowId, int x, int y, const platform::CanvasView& view) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // An output 1600 pixels wide in a window of 800 units gives 2, so x = 100 becomes 200. An
    // unknown window leaves the size at 0 and the position unscaled.
    const float sx = w > 0 ? static_cast<float>(view.outputWidth) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(view.outputHeight) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

}  // namespace

Input::Input() {
    // The callback captures this, so the Input must stay at its address while the router can call
    // it.
    router_.onFullScreen = [this] { ToggleFullScreen(keyWindow_); };
}

Input::Input(engine::Scene& scene) : Input() {
    router_.SetScene(scene);
}

bool Input::HandleEvent(const SDL_Event& e, const CanvasView& view) {
    if (e.type == SDL_KEYDOWN) return HandleKey(e);
    return HandleMouse(e, view) || HandleTouch(e, view);
}

bool Input::HandleKey(const SDL_Event& e) {
    if (e.key.repeat) return true;  // a held key acts once
    // Stored before the router gets the key, because the full-screen callback reads it.
    keyWindow_ = e.key.windowID;
    switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            router_.PressKey(PointerRouter::Key::Back);
            return true;
        case SDLK_F11:
            router_.PressKey(PointerRouter::Key::FullScreen);
            return true;
        default:
            return false;
    }
}

bool Input::HandleMouse(const SDL_Event& e, const CanvasView& view) {
    auto at = [&](unsigned window, int x, int y) { return view.ToCanvas(WindowToPixels(window, x, y, view)); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                router_.PointerDown(at(e.button.windowID, e.button.x, e.button.y));
            else
                router_.PointerUp(at(e.button.windowID, e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            router_.PointerMove(at(e.motion.windowID, e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The position is the mouse's at the time of handling, not one carried by the wheel
            // event.
            SDL_GetMouseState(&x, &y);
            // A flipped wheel reports the opposite sign: -1 flipped counts as +1.
            float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            router_.Wheel(at(e.wheel.windowID, x, y), notches);
            return true;
        }
        default:
            return false;
    }
}

bool Input::HandleTouch(const SDL_Event& e, const CanvasView& view) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
    const SDL_TouchFingerEvent& f = e.tfinger;
    Vec2 p = view.ToCanvas(
        {f.x * static_cast<float>(view.outputWidth), f.y * static_cast<float>(view.outputHeight)});
    long long id = f.fingerId;
    if (e.type == SDL_FINGERDOWN) {
        if (!finger1_) {
            finger1_ = id;
            finger1At_ = p;
            router_.PointerDown(p);
        } else if (!finger2_) {
            finger2_ = id;
            finger2At_ = p;
            router_.BeginPinch();
        }
    } else if (e.type == SDL_FINGERMOTION) {
        if (finger1_ && finger2_ && (id == *finger1_ || id == *finger2_)) {
            // Measured before and after this finger's stored position moves, so each event passes
            // on only its own change: 100 apart, then 120, zooms by 1.2. Distances of 1 or less
            // send no zoom, which avoids dividing by nearly zero, but the position is still
            // updated.
            float before = Vec2::Distance(finger1At_, finger2At_);
            (id == *finger1_ ? finger1At_ : finger2At_) = p;
            float after = Vec2::Distance(finger1At_, finger2At_);
            if (before > 1 && after > 1)
                router_.Pinch(Vec2::Lerp(finger1At_, finger2At_, 0.5f), after / before);
        } else if (finger1_ && id == *finger1_) {
            finger1At_ = p;
            router_.PointerMove(p);
        }
    } else if (finger1_ && id == *finger1_) {
        // Lifting the first finger forgets both: one still down is ignored until it touches again.
        // Lifting only the second lets the first go on as the pointer.
        router_.PointerUp(p);
        finger1_.reset();
        finger2_.reset();
    } else if (finger2_ && id == *finger2_) {
        finger2_.reset();
    }
    return true;
}

}  // namespace platform
