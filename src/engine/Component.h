#pragma once
#include <cstdint>
#include <functional>

namespace engine {

class GameObject;
class Scene;

// Base of everything that lives on a scene object. The scene calls the hooks in a fixed order:
// Awake once when the object first goes live, OnEnable/OnDisable whenever the component becomes
// (in)active, Start before the first Update it gets, Update every frame, FixedUpdate every fixed
// step, OnDestroy once at the end of the frame in which the object was destroyed.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True while the component receives updates: enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const { return live_; }

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // Runs fn after `seconds` of scaled game time, unless this component's object is deactivated
    // or destroyed first. Returns an id for StopRoutine.
    std::uint64_t StartRoutine(float seconds, std::function<void()> fn);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions mark the component as one without them, so the scene's per-frame walks
    // leave it out from then on: most components never override them, and walking thousands of
    // empty calls every frame was most of a frame's cost.
    virtual void Update() { updates_ = false; }
    virtual void FixedUpdate() { fixedUpdates_ = false; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool destroyed_ = false;
    bool updates_ = true;       // until the base Update runs: the class has its own
    bool fixedUpdates_ = true;  // the same for FixedUpdate
    std::uint64_t joined_ = 0;  // the scene's count of registrations when it joined; 0: never
};

}  // namespace engine

// Component::GetComponent is defined with GameObject; bring it along for every user.
#include "engine/GameObject.h"
