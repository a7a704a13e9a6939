/*
 * Implements the scene tree: activation that spreads down to components and children, lookup by
 * name or path, and conversion between an object's local space and the canvas. Activation reaches
 * the components through the scene's Enable and Disable and has an effect only on live objects.
 * The geometry methods recurse up the parents, with each object's pivot as the origin of its own
 * space.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    // A staged object is never active, whatever its flags say.
    return live_;
}

void GameObject::SetActive(bool active) {
    if (active_ == active || destroyed_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    // Set before Propagate, which reads active_ to notice that a component hid the object again.
    // On a staged object or under an inactive parent, storing the flag is all that happens.
    active_ = active;
    if (live_ && parentActive) Propagate(active);
}

void GameObject::Propagate(bool becameActive) {
    if (becameActive) {
        // By index: a component may add others while it wakes up.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            // The raw pointer stays good if Awake adds components and the vector reallocates,
            // since the components themselves live on the heap.
            Component* c = components_[i].get();
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (active_ && c->enabled_ && !c->destroyed_) scene_->Enable(*c);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) scene_->Disable(*components_[i]);
    }
    if (becameActive && !active_) return;  // a component hid its own object while waking up
    // Children whose own flag is off were not active before and stay inactive either way.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->Propagate(becameActive);
}

// Destroyed children are passed over, so a replacement of the same name is found while the old
// object is still in the list.
GameObject* GameObject::Child(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name && !child->destroyed_) return child.get();
    return nullptr;
}

// Empty segments are skipped, so "A//B" equals "A/B" and an empty path gives this object. The walk
// stops at the first name that is missing.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        current = head.empty() ? current : current->Child(head);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    if (!parent_->parent_) return name_;  // children of the scene root are top-level
    return parent_->path() + "/" + name_;
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return;
    // The pointer is moved out first, because erasing the slot would otherwise delete the object.
    auto self = std::move(*it);
    siblings.erase(it);
    siblings.push_back(std::move(self));
}

// With a width of 100 and a pivot x of 0.5, the result spans x from -50 to 50.
Rect GameObject::OwnLocalRect() const {
    Rect parentRect = parent_ ? parent_->OwnLocalRect() : scene_->canvas();
    Rect r = rect.LocalRect(parentRect);
    // Express it relative to our own pivot, the origin of our local space.
    Vec2 pivotPos{r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
    return {r.x - pivotPos.x, r.y - pivotPos.y, r.width, r.height};
}

Vec2 GameObject::WorldScale() const {
    Vec2 s{1, 1};
    for (const GameObject* o = this; o; o = o->parent_) s = {s.x * o->rect.localScale.x, s.y * o->rect.localScale.y};
    return s;
}

// Scales about the pivot, shifts into the parent's space and recurses until the root, whose local
// space is the canvas. With the pivot at 200 in the parent and a scale of 2, local x 10 becomes
// 220.
Vec2 GameObject::LocalToWorld(Vec2 local) const {
    if (!parent_) return local;
    // Our origin is our pivot; it sits at a point of the parent's local space.
    Rect parentRect = parent_->OwnLocalRect();
    Rect r = rect.LocalRect(parentRect);
    Vec2 pivotInParent{r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
    Vec2 inParent{pivotInParent.x + local.x * rect.localScale.x, pivotInParent.y + local.y * rect.localScale.y};
    return parent_->LocalToWorld(inParent);
}

Vec2 GameObject::WorldToLocal(Vec2 world) const {
    if (!parent_) return world;
    Vec2 inParent = parent_->WorldToLocal(world);
    Rect parentRect = parent_->OwnLocalRect();
    Rect r = rect.LocalRect(parentRect);
    Vec2 pivotInParent{r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
    // A zero scale has no inverse, so 1 stands in to avoid dividing by zero.
    float sx = rect.localScale.x == 0 ? 1 : rect.localScale.x;
    float sy = rect.localScale.y == 0 ? 1 : rect.localScale.y;
    return {(inParent.x - pivotInParent.x) / sx, (inParent.y - pivotInParent.y) / sy};
}

Rect GameObject::WorldRect() const {
    Rect local = OwnLocalRect();
    Vec2 a = LocalToWorld(local.min());
    Vec2 b = LocalToWorld(local.max());
    // A negative scale swaps the corners, hence the minimum and the absolute size.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // On a staged object the component is only stored. On a live but inactive one it is
    // registered, and Awake waits for Propagate.
    if (!live_) return;
    scene_->Register(c);
    if (!activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    // Checked again because Awake may have disabled the component or hidden its object.
    if (c.enabled_ && !c.destroyed_ && activeInHierarchy()) scene_->Enable(c);
}

}  // namespace engine
