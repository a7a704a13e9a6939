#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class Scene;

// A node of the scene tree: a name, an active flag, a rectangle, children and components.
// The scene owns every object; everything else holds plain pointers that the scene keeps valid
// until the end of the frame in which the object is destroyed.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Scene& scene() const { return *scene_; }

    [[nodiscard]] bool activeSelf() const { return active_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool active);
    [[nodiscard]] bool destroyed() const { return destroyed_; }
    // Expires when the object is destroyed: tweens and callbacks hold it to stop quietly.
    [[nodiscard]] std::weak_ptr<const void> lifetime() const { return token_; }

    RectTransform rect;

    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    [[nodiscard]] GameObject* Child(std::string_view name) const;
    // Finds a descendant by a "/"-separated path of child names ("TopBar/Credits").
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    // "Root/Child/Grandchild": the path the headless runner and the layout use.
    [[nodiscard]] std::string path() const;
    [[nodiscard]] int siblingIndex() const;
    void SetAsLastSibling();

    // The object's rectangle in canvas space, scales of all ancestors applied.
    [[nodiscard]] Rect WorldRect() const;
    // Combined scale of this object and its ancestors.
    [[nodiscard]] Vec2 WorldScale() const;
    // Converts a canvas-space point into this object's local space (the space its children's
    // rectangles are measured in) and back.
    [[nodiscard]] Vec2 WorldToLocal(Vec2 world) const;
    [[nodiscard]] Vec2 LocalToWorld(Vec2 local) const;
    // This object's own rectangle, in its own local space.
    [[nodiscard]] Rect OwnLocalRect() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> component);
    void Propagate(bool becameActive);
    // Visits the components of type T depth first until f returns false; false when it stopped.
    template <class T, class F>
    bool VisitComponents(bool includeInactive, F&& f) const;

    Scene* scene_;
    std::string name_;
    bool active_ = true;
    bool live_ = false;  // part of the running scene (not staged)
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

// The component as a T, or null. A dynamic_cast that fails compares the names of the classes it
// passes (strcmp of mangled names); a walk over the scene asks that of thousands of components
// of a few hundred classes, so whether a class is a T is answered once per class and thread.
template <class T>
T* ComponentAs(Component* component) {
    if (!component) return nullptr;
    thread_local std::unordered_map<const std::type_info*, bool> isT;
    const std::type_info* kind = &typeid(*component);
    auto it = isT.find(kind);
    if (it == isT.end()) it = isT.emplace(kind, dynamic_cast<T*>(component) != nullptr).first;
    return it->second ? dynamic_cast<T*>(component) : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T, class F>
bool GameObject::VisitComponents(bool includeInactive, F&& f) const {
    if (!includeInactive && !active_) return true;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_)
            if (!f(t)) return false;
    for (const auto& child : children_)
        if (!child->VisitComponents<T>(includeInactive, f)) return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitComponents<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitComponents<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
