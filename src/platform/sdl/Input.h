#pragma once
#include <memory>
#include <optional>

#include "engine/Vec2.h"
#include "platform/sdl/CanvasView.h"

union SDL_Event;

namespace engine {
class Button;
class GameObject;
class PinchZoom;
class Scene;
class ScrollRect;
}  // namespace engine

namespace platform {

// Pointer input for the widget tree. A press goes to the button of the topmost image or button
// under the pointer (a non-interactable one, or one under a non-interactable CanvasGroup, swallows
// it); moving further than kDragThreshold turns the press into a drag of the scroll view under
// it, which then does not click. The wheel and a two-finger pinch zoom the pinch-zoom view under
// the pointer. Points are in canvas units (y up); HandleEvent maps SDL events with a CanvasView.
class Input {
public:
    static constexpr float kDragThreshold = 16;  // canvas units (about 8 px in a 540 px window)
    static constexpr float kWheelStep = 1.1f;    // zoom factor per wheel notch

    Input() = default;
    explicit Input(engine::Scene& scene) : scene_(&scene) {}
    // Points input at another scene (a relaunch); a press in progress is dropped.
    void SetScene(engine::Scene& scene);

    void PointerDown(engine::Vec2 canvasPoint);
    void PointerMove(engine::Vec2 canvasPoint);
    void PointerUp(engine::Vec2 canvasPoint);
    void Wheel(engine::Vec2 canvasPoint, float notches);
    void Pinch(engine::Vec2 canvasCentre, float factor);

    // Mouse, wheel and touch events; returns true when the event was pointer input.
    bool HandleEvent(const SDL_Event& event, const CanvasView& view);

    // The button a press at the point would reach (nullptr: none, or it would not take it).
    [[nodiscard]] engine::Button* ButtonAt(engine::Vec2 canvasPoint) const;
    [[nodiscard]] bool dragging() const { return dragging_; }

private:
    struct Hit {
        engine::GameObject* object = nullptr;
        bool interactable = true;  // no CanvasGroup above it turns input off
    };
    [[nodiscard]] Hit TopmostAt(engine::Vec2 canvasPoint) const;
    [[nodiscard]] engine::ScrollRect* ScrollAt(engine::Vec2 canvasPoint) const;
    [[nodiscard]] engine::PinchZoom* ZoomAt(engine::Vec2 canvasPoint) const;
    void SetHover(engine::Button* button);
    void CancelPress();
    bool HandleTouch(const SDL_Event& event, const CanvasView& view);

    // A widget held across events; it reads as null once its object is destroyed.
    template <class T>
    struct Held {
        T* ptr = nullptr;
        std::weak_ptr<const void> life;
        [[nodiscard]] T* get() const { return life.expired() ? nullptr : ptr; }
        void Set(T* p);
    };

    engine::Scene* scene_ = nullptr;
    Held<engine::Button> pressed_;
    Held<engine::Button> hovered_;
    Held<engine::ScrollRect> scroll_;
    bool down_ = false;
    bool dragging_ = false;
    engine::Vec2 downAt_{}, lastAt_{};
    // Touch: the first finger is the pointer, a second one starts a pinch.
    std::optional<long long> finger1_, finger2_;
    engine::Vec2 finger1At_{}, finger2At_{};
};

}  // namespace platform
