#include "engine/ui/PointerRouter.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TreePlacement.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PinchZoom.h"

namespace engine {
namespace {

bool Takes(const Component* c) {
    return c && c->enabled();
}

// Whether the object itself stops a pointer: an image that takes pointer input, or a button.
bool IsTarget(const GameObject& o) {
    auto* image = o.GetComponent<Image>();
    if (Takes(image) && image->raycastTarget) return true;
    return Takes(o.GetComponent<Button>());
}

GameObject* InputOff(const GameObject& o) {
    auto* group = o.GetComponent<CanvasGroup>();
    return Takes(group) && !group->interactable ? const_cast<GameObject*>(&o) : nullptr;
}

bool MaskHides(const GameObject& o, Vec2 point) {
    return Takes(o.GetComponent<Mask>()) && !o.WorldRect().Contains(point);
}

// The world rectangles come down the tree with the walk (TreePlacement, the same bits as
// GameObject::WorldRect): asking each object walks up to the root, and the balance run's hands
// hit-test the whole tree several times a second of play.
struct Walk {
    Vec2 point;
    PointerRouter::Hit hit;
    TreePlacement placement;

    // Later in the walk is drawn later, so the last hit is the topmost.
    void Visit(const GameObject& o, GameObject* blockedBy) {
        if (!o.activeSelf() || o.destroyed()) return;
        if (GameObject* off = InputOff(o)) blockedBy = off;
        placement.Enter(o);
        const bool inside = placement.WorldRect().Contains(point);
        if (inside && IsTarget(o)) hit = {const_cast<GameObject*>(&o), blockedBy};
        // A mask hides its children outside it.
        if (inside || !Takes(o.GetComponent<Mask>()))
            for (const auto& child : o.children()) Visit(*child, blockedBy);
        placement.Leave();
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
T* ViewAt(Scene& scene, Vec2 point) {
    T* best = nullptr;
    for (T* t : scene.root().GetComponentsInChildren<T>())
        if (t->isActiveAndEnabled() && t->View().WorldRect().Contains(point)) best = t;
    return best;
}

void LastCancel(const GameObject& o, Button*& found) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (auto* b = o.GetComponent<Button>(); b && b->cancel && b->isActiveAndEnabled()) found = b;
    for (const auto& child : o.children()) LastCancel(*child, found);
}

// The top-level object (a child of the scene's root) that holds `o`: its screen.
const GameObject& ScreenOf(const GameObject& o) {
    const GameObject* screen = &o;
    while (screen->parent() && screen->parent()->parent()) screen = screen->parent();
    return *screen;
}

bool Within(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

template <class T>
void PointerRouter::Held<T>::Set(T* p) {
    ptr = p;
    life = p ? p->gameObject().lifetime() : std::weak_ptr<const void>{};
}

void PointerRouter::SetScene(Scene& scene) {
    scene_ = &scene;
    pressed_.Set(nullptr);
    refused_.Set(nullptr);
    hovered_.Set(nullptr);
    scroll_.Set(nullptr);
    down_ = dragging_ = false;
}

PointerRouter::Hit PointerRouter::HitAt(Vec2 point) const {
    if (!scene_) return {};
    Walk walk{point, {}, {}};
    walk.placement.Begin(scene_->root(), scene_->canvas());
    for (const auto& child : scene_->root().children()) walk.Visit(*child, nullptr);
    return walk.hit;
}

Button* PointerRouter::ButtonAt(Vec2 point) const {
    Hit hit = HitAt(point);
    if (!hit.object || hit.blockedBy) return nullptr;
    auto* button = ActiveIn<Button>(hit.object);
    return button && button->interactable() ? button : nullptr;
}

Button* PointerRouter::DisabledButtonAt(Vec2 point) const {
    Hit hit = HitAt(point);
    if (!hit.object || hit.blockedBy) return nullptr;
    auto* button = ActiveIn<Button>(hit.object);
    return button && !button->interactable() && button->isActiveAndEnabled() ? button : nullptr;
}

ScrollRect* PointerRouter::ScrollAt(Vec2 point) const {
    Hit hit = HitAt(point);
    if (hit.object) return ActiveIn<ScrollRect>(hit.object);
    return scene_ ? ViewAt<ScrollRect>(*scene_, point) : nullptr;
}

PinchZoom* PointerRouter::ZoomAt(Vec2 point) const {
    Hit hit = HitAt(point);
    if (hit.object) return ActiveIn<PinchZoom>(hit.object);
    return scene_ ? ViewAt<PinchZoom>(*scene_, point) : nullptr;
}

// What stops a press at the point before anything on top is looked at: a mask above the
// target, the screen's edge, a group that turns input off.
PointerRouter::Reach PointerRouter::Blocker(const GameObject& target, Vec2 point) const {
    using Why = Reach::Why;
    Rect r = target.WorldRect();
    if (!(r.width > 0 && r.height > 0)) return {point, "has no area to press", Why::NoArea};
    for (const GameObject* o = target.parent(); o && o->parent(); o = o->parent())
        if (MaskHides(*o, point)) return {point, "is clipped by the mask of " + o->path(), Why::Clipped, o};
    if (scene_ && !scene_->root().WorldRect().Contains(point))
        return {point, fmt::format("is off screen (its centre is at {:.0f}, {:.0f})", point.x, point.y), Why::OffScreen};
    for (const GameObject* o = &target; o && o->parent(); o = o->parent())
        if (InputOff(*o)) return {point, "takes no input (the CanvasGroup of " + o->path() + ")", Why::NoInput, o};
    return {point, {}};
}

PointerRouter::Reach PointerRouter::ReachButton(const GameObject& target) const {
    using Why = Reach::Why;
    const Rect area = target.WorldRect();
    const Vec2 centre = area.center();
    auto* button = target.GetComponent<Button>();
    if (!target.activeInHierarchy()) return {centre, "is hidden", Why::Hidden};
    if (!button || !button->enabled()) return {centre, "is not a button", Why::NotAButton};
    if (!button->interactable()) return {centre, "is disabled", Why::Disabled};
    Reach reach = ReachButtonAt(target, *button, centre);
    if (reach.why != Why::Covered) return reach;
    // A finger taps the part that shows: a screen's backdrop is a button under its panel, and
    // only the margin around the panel takes the tap that closes it.
    for (float fy : kProbes)
        for (float fx : kProbes) {
            if (fx == 0.5f && fy == 0.5f) continue;  // the centre, refused above
            const Vec2 point{area.x + area.width * fx, area.y + area.height * fy};
            if (Reach other = ReachButtonAt(target, *button, point); other.ok()) return other;
        }
    return reach;
}

PointerRouter::Reach PointerRouter::ReachButtonAt(const GameObject& target, const Button& button, Vec2 point) const {
    using Why = Reach::Why;
    Reach reach = Blocker(target, point);
    if (!reach.ok()) return reach;
    Hit hit = HitAt(point);
    if (hit.object && ActiveIn<Button>(hit.object) != &button)
        return {point, "is covered by " + hit.object->path(), Why::Covered, hit.object};
    if (hit.blockedBy)
        return {point, "takes no input (the CanvasGroup of " + hit.blockedBy->path() + ")", Why::NoInput, hit.blockedBy};
    return reach;
}

PointerRouter::Reach PointerRouter::ReachObject(const GameObject& target) const {
    const Vec2 point = target.WorldRect().center();
    if (!target.activeInHierarchy()) return {point, "is hidden", Reach::Why::Hidden};
    Reach reach = Blocker(target, point);
    if (!reach.ok()) return reach;
    Hit hit = HitAt(point);
    if (hit.object && !Within(hit.object, target))
        return {point, "is covered by " + hit.object->path(), Reach::Why::Covered, hit.object};
    return reach;
}

void PointerRouter::PointerDown(Vec2 point) {
    down_ = true;
    dragging_ = false;
    downAt_ = lastAt_ = point;
    scroll_.Set(ScrollAt(point));
    pressed_.Set(ButtonAt(point));
    refused_.Set(pressed_.get() ? nullptr : DisabledButtonAt(point));
    if (auto* b = pressed_.get()) b->OnPointerDown();
}

void PointerRouter::PointerMove(Vec2 point) {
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

void PointerRouter::PointerUp(Vec2 point) {
    if (!down_) return;
    down_ = false;
    Button* b = pressed_.get();
    pressed_.Set(nullptr);
    scroll_.Set(nullptr);
    bool dragged = dragging_;
    dragging_ = false;
    Button* refused = refused_.get();
    refused_.Set(nullptr);
    if (refused && !dragged && DisabledButtonAt(point) == refused) refused->InvokeRefused();
    if (!b) return;
    b->OnPointerUp();
    // Released elsewhere (slid off the button): no click, as on a phone.
    if (!dragged && ButtonAt(point) == b && b->interactable() && b->isActiveAndEnabled()) b->InvokeClick();
}

void PointerRouter::CancelPress() {
    Button* b = pressed_.get();
    pressed_.Set(nullptr);
    if (b) b->OnPointerUp();
}

void PointerRouter::BeginPinch() {
    dragging_ = true;
    CancelPress();
}

void PointerRouter::SetHover(Button* button) {
    Button* old = hovered_.get();
    if (old == button) return;
    if (old) old->OnPointerExit();
    hovered_.Set(button);
    if (button) button->OnPointerEnter();
}

void PointerRouter::Wheel(Vec2 point, float notches) {
    if (auto* zoom = ZoomAt(point)) zoom->ZoomBy(std::pow(kWheelStep, notches), point);
}

void PointerRouter::Pinch(Vec2 centre, float factor) {
    if (!(factor > 0) || !std::isfinite(factor)) return;
    if (auto* zoom = ZoomAt(centre)) zoom->ZoomBy(factor, centre);
}

Button* PointerRouter::TopmostCancel() const {
    Button* found = nullptr;
    if (scene_) LastCancel(scene_->root(), found);
    return found;
}

bool PointerRouter::PressKey(Key key) {
    if (key == Key::FullScreen) {
        if (onFullScreen) onFullScreen();
        return static_cast<bool>(onFullScreen);
    }
    Button* cancel = TopmostCancel();
    if (!cancel || !KeyReaches(*cancel)) return false;
    cancel->Click();
    return true;
}

// The key presses a close button that a tap could press, except that the screen may still be
// growing in (a button of no size yet): it is enough that nothing of another screen lies on it
// (an ad playing over it, a screen without a close button) and that it takes input.
bool PointerRouter::KeyReaches(const Button& cancel) const {
    const GameObject& target = cancel.gameObject();
    if (!cancel.interactable()) return false;
    for (const GameObject* o = &target; o && o->parent(); o = o->parent())
        if (InputOff(*o)) return false;
    Hit hit = HitAt(target.WorldRect().center());
    return !hit.object || &ScreenOf(*hit.object) == &ScreenOf(target);
}

}  // namespace engine
