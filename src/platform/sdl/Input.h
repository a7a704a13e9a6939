#pragma once
#include <optional>

#include "engine/ui/PointerRouter.h"
#include "platform/sdl/CanvasView.h"

union SDL_Event;

namespace engine {
class Scene;
}

namespace platform {

// Turns SDL's mouse, wheel, touch and key events into the pointer router's presses, drags,
// zooms and keys. Touches: the first finger is the pointer, a second one starts a pinch.
// Escape and the phone's back key close the topmost screen; F11 toggles full screen in the
// window the key came from.
class Input {
public:
    Input();
    explicit Input(engine::Scene& scene);
    // Points input at another scene (a relaunch); a press in progress is dropped.
    void SetScene(engine::Scene& scene) { router_.SetScene(scene); }

    // Returns true when the event was pointer or key input.
    bool HandleEvent(const SDL_Event& event, const CanvasView& view);

    [[nodiscard]] engine::PointerRouter& router() { return router_; }
    [[nodiscard]] const engine::PointerRouter& router() const { return router_; }

private:
    bool HandleMouse(const SDL_Event& event, const CanvasView& view);
    bool HandleTouch(const SDL_Event& event, const CanvasView& view);
    bool HandleKey(const SDL_Event& event);

    engine::PointerRouter router_;
    unsigned keyWindow_ = 0;  // the window of the last key, for F11
    std::optional<long long> finger1_, finger2_;
    engine::Vec2 finger1At_{}, finger2At_{};
};

}  // namespace platform
