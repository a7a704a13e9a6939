#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Vec2.h"

namespace engine {

class Button;
class GameObject;
class PinchZoom;
class Scene;
class ScrollRect;

// Where pointer presses and keys land in the widget tree, for every front-end (the window, the
// headless runner, tests). Points are in canvas units, y up.
//
// A press goes to the button of the topmost image or button under the point; later in the tree
// is drawn later, so it is on top. An inactive object takes nothing; a CanvasGroup with
// interactable false lets its buttons swallow a press without reacting; a Mask hides and
// shields what lies outside its rectangle. Moving further than kDragThreshold turns the press
// into a drag of the scroll view under it, which then does not click. The wheel and a pinch zoom
// the pinch-zoom view under the point. The back key presses the close button of the topmost
// open screen (a Button marked `cancel`), exactly as a tap on it would.
class PointerRouter {
public:
    static constexpr float kDragThreshold = 16;  // canvas units (about 8 px in a 540 px window)
    static constexpr float kWheelStep = 1.1f;    // zoom factor per wheel notch

    enum class Key { Back, FullScreen };

    // The topmost object that stops a pointer at a point.
    struct Hit {
        GameObject* object = nullptr;     // nullptr: nothing there takes the pointer
        GameObject* blockedBy = nullptr;  // the CanvasGroup's object that turns input off above it
    };
    // Whether a press at the centre of an object reaches it; `refusal` says why not
    // ("covered by DockUnlock/Panel"), in words a script failure can show as they stand.
    struct Reach {
        // Why not, for a caller that treats some refusals as a finger would (scroll to a button
        // clipped by a scroll view, wait for a screen to grow in).
        enum class Why { None, Hidden, NotAButton, Disabled, NoArea, Clipped, OffScreen, NoInput, Covered };
        Vec2 point{};
        std::string refusal;
        Why why = Why::None;
        const GameObject* by = nullptr;  // the mask that clips, the group that blocks, what covers
        [[nodiscard]] bool ok() const { return refusal.empty(); }
    };

    PointerRouter() = default;
    explicit PointerRouter(Scene& scene) : scene_(&scene) {}
    // Points the router at another scene (a relaunch); a press in progress is dropped.
    void SetScene(Scene& scene);

    [[nodiscard]] Hit HitAt(Vec2 point) const;
    // The button a press at the point would reach (nullptr: none, or it would not take it).
    [[nodiscard]] Button* ButtonAt(Vec2 point) const;
    // The disabled button a press there lands on (shown, reachable, just not interactable).
    [[nodiscard]] Button* DisabledButtonAt(Vec2 point) const;
    [[nodiscard]] ScrollRect* ScrollAt(Vec2 point) const;
    [[nodiscard]] PinchZoom* ZoomAt(Vec2 point) const;

    // A tap on `target` would click its button: at its centre, or where the centre is covered,
    // at the first of a grid of points over it that shows (`point` says where to tap).
    [[nodiscard]] Reach ReachButton(const GameObject& target) const;
    // A finger put down at the centre of `target` would touch it or something inside it.
    [[nodiscard]] Reach ReachObject(const GameObject& target) const;

    void PointerDown(Vec2 point);
    void PointerMove(Vec2 point);
    void PointerUp(Vec2 point);
    // Lets go of the pressed button without a click (a second finger, a lost window).
    void CancelPress();
    // A second finger came down: the touch is a pinch now, nothing under it clicks.
    void BeginPinch();
    void Wheel(Vec2 point, float notches);
    void Pinch(Vec2 centre, float factor);

    // Back presses the topmost cancel button and says whether it did: not when another screen
    // lies over it or it takes no input (nothing on the bare map). FullScreen asks the
    // front-end through onFullScreen.
    bool PressKey(Key key);
    std::function<void()> onFullScreen;

    [[nodiscard]] bool pressing() const { return down_; }
    [[nodiscard]] bool dragging() const { return dragging_; }

private:
    [[nodiscard]] Button* TopmostCancel() const;
    [[nodiscard]] bool KeyReaches(const Button& cancel) const;
    [[nodiscard]] Reach Blocker(const GameObject& target, Vec2 point) const;
    [[nodiscard]] Reach ReachButtonAt(const GameObject& target, const Button& button, Vec2 point) const;
    // Where over a covered button a finger looks for a part that shows, as fractions of its size.
    static constexpr float kProbes[] = {0.05f, 0.25f, 0.5f, 0.75f, 0.95f};
    void SetHover(Button* button);

    // A widget held across events; it reads as null once its object is destroyed.
    template <class T>
    struct Held {
        T* ptr = nullptr;
        std::weak_ptr<const void> life;
        [[nodiscard]] T* get() const { return life.expired() ? nullptr : ptr; }
        void Set(T* p);
    };

    Scene* scene_ = nullptr;
    Held<Button> pressed_;
    Held<Button> refused_;  // a disabled button under the finger: told on release
    Held<Button> hovered_;
    Held<ScrollRect> scroll_;
    bool down_ = false;
    bool dragging_ = false;
    Vec2 downAt_{}, lastAt_{};
};

}  // namespace engine
