#include "platform/sdl/Input.h"

#include <SDL.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PinchZoom.h"

namespace platform {
namespace {

using engine::GameObject;
using engine::Vec2;

bool Takes(const engine::Component* c) {
    return c && c->enabled();
}

// Whether the object itself stops a pointer: an image that takes pointer input, or a button.
bool IsTarget(const GameObject& o) {
    auto* image = o.GetComponent<engine::Image>();
    if (Takes(image) && image->raycastTarget) return true;
    return Takes(o.GetComponent<engine::Button>());
}

struct Walk {
    Vec2 point;
    GameObject* found = nullptr;
    bool interactable = true;

    // Later in the walk is drawn later, so the last hit is the topmost.
    void Visit(const GameObject& o, bool enabled) {
        if (!o.activeSelf() || o.destroyed()) return;
        if (auto* group = o.GetComponent<engine::CanvasGroup>(); Takes(group) && !group->interactable)
            enabled = false;
        bool inside = o.WorldRect().Contains(point);
        if (inside && IsTarget(o)) {
            found = const_cast<GameObject*>(&o);
            interactable = enabled;
        }
        // A masked view hides (and shields) what lies outside it.
        if (Takes(o.GetComponent<engine::Mask>()) && !inside) return;
        for (const auto& child : o.children()) Visit(*child, enabled);
    }
};

template <class T>
T* ActiveIn(GameObject* o) {
    for (; o; o = o->parent())
        if (T* t = o->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// The topmost view of type T whose rectangle holds the point (nothing else took the pointer).
template <class T>
T* ViewAt(engine::Scene& scene, Vec2 point) {
    T* best = nullptr;
    for (T* t : scene.root().GetComponentsInChildren<T>())
        if (t->isActiveAndEnabled() && t->View().WorldRect().Contains(point)) best = t;
    return best;
}

}  // namespace

template <class T>
void Input::Held<T>::Set(T* p) {
    ptr = p;
    life = p ? p->gameObject().lifetime() : std::weak_ptr<const void>{};
}

void Input::SetScene(engine::Scene& scene) {
    scene_ = &scene;
    pressed_.Set(nullptr);
    hovered_.Set(nullptr);
    scroll_.Set(nullptr);
    down_ = dragging_ = false;
}

Input::Hit Input::TopmostAt(Vec2 point) const {
    if (!scene_) return {};
    Walk walk{point};
    for (const auto& child : scene_->root().children()) walk.Visit(*child, true);
    return {walk.found, walk.interactable};
}

engine::Button* Input::ButtonAt(Vec2 point) const {
    Hit hit = TopmostAt(point);
    if (!hit.object || !hit.interactable) return nullptr;
    auto* button = ActiveIn<engine::Button>(hit.object);
    return button && button->interactable() ? button : nullptr;
}

engine::ScrollRect* Input::ScrollAt(Vec2 point) const {
    Hit hit = TopmostAt(point);
    if (hit.object) return ActiveIn<engine::ScrollRect>(hit.object);
    return scene_ ? ViewAt<engine::ScrollRect>(*scene_, point) : nullptr;
}

engine::PinchZoom* Input::ZoomAt(Vec2 point) const {
    Hit hit = TopmostAt(point);
    if (hit.object) return ActiveIn<engine::PinchZoom>(hit.object);
    return scene_ ? ViewAt<engine::PinchZoom>(*scene_, point) : nullptr;
}

void Input::PointerDown(Vec2 point) {
    down_ = true;
    dragging_ = false;
    downAt_ = lastAt_ = point;
    scroll_.Set(ScrollAt(point));
    pressed_.Set(ButtonAt(point));
    if (auto* b = pressed_.get()) b->OnPointerDown();
}

void Input::PointerMove(Vec2 point) {
    if (!down_) {
        SetHover(ButtonAt(point));
        return;
    }
    auto* scroll = scroll_.get();
    if (!dragging_ && scroll && Vec2::Distance(point, downAt_) > kDragThreshold) {
        // The press becomes a drag: the button lets go without clicking, the view follows
        // the pointer from where it went down.
        dragging_ = true;
        CancelPress();
        scroll->Drag(point - downAt_);
    } else if (dragging_ && scroll) {
        scroll->Drag(point - lastAt_);
    }
    lastAt_ = point;
}

void Input::PointerUp(Vec2 point) {
    if (!down_) return;
    down_ = false;
    engine::Button* b = pressed_.get();
    pressed_.Set(nullptr);
    scroll_.Set(nullptr);
    bool dragged = dragging_;
    dragging_ = false;
    if (!b) return;
    b->OnPointerUp();
    // Released elsewhere (slid off the button): no click, as on a phone.
    if (!dragged && ButtonAt(point) == b && b->interactable() && b->isActiveAndEnabled()) b->InvokeClick();
}

void Input::CancelPress() {
    engine::Button* b = pressed_.get();
    pressed_.Set(nullptr);
    if (b) b->OnPointerUp();
}

void Input::SetHover(engine::Button* button) {
    engine::Button* old = hovered_.get();
    if (old == button) return;
    if (old) old->OnPointerExit();
    hovered_.Set(button);
    if (button) button->OnPointerEnter();
}

void Input::Wheel(Vec2 point, float notches) {
    if (auto* zoom = ZoomAt(point)) zoom->ZoomBy(std::pow(kWheelStep, notches), point);
}

void Input::Pinch(Vec2 centre, float factor) {
    if (factor <= 0) return;
    if (auto* zoom = ZoomAt(centre)) zoom->ZoomBy(factor, centre);
}

bool Input::HandleEvent(const SDL_Event& e, const CanvasView& view) {
    auto at = [&](int x, int y) { return view.ToCanvas({static_cast<float>(x), static_cast<float>(y)}); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                PointerDown(at(e.button.x, e.button.y));
            else
                PointerUp(at(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            PointerMove(at(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            Wheel(at(x, y), notches);
            return true;
        }
        default:
            return HandleTouch(e, view);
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
            PointerDown(p);
        } else if (!finger2_) {
            // A second finger turns the touch into a pinch: nothing under it clicks.
            finger2_ = id;
            finger2At_ = p;
            dragging_ = true;
            CancelPress();
        }
    } else if (e.type == SDL_FINGERMOTION) {
        if (finger1_ && finger2_ && (id == *finger1_ || id == *finger2_)) {
            float before = Vec2::Distance(finger1At_, finger2At_);
            (id == *finger1_ ? finger1At_ : finger2At_) = p;
            float after = Vec2::Distance(finger1At_, finger2At_);
            if (before > 1 && after > 1) Pinch(Vec2::Lerp(finger1At_, finger2At_, 0.5f), after / before);
        } else if (finger1_ && id == *finger1_) {
            finger1At_ = p;
            PointerMove(p);
        }
    } else if (finger1_ && id == *finger1_) {
        PointerUp(p);
        finger1_.reset();
        finger2_.reset();
    } else if (finger2_ && id == *finger2_) {
        finger2_.reset();
    }
    return true;
}

}  // namespace platform
