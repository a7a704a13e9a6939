#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

class TweenManager;

// The running scene: owns the object tree, dispatches the lifecycle, runs timed routines and
// tweens, and destroys objects at the end of the frame. One scene is current at a time.
//
// Frame order: fixed steps (FixedUpdate), Start of components that have not started, Update,
// timed routines, tweens, then the objects destroyed during the frame are torn down.
class Scene {
public:
    explicit Scene(float canvasWidth = 1080, float canvasHeight = 1920);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] static Scene* Current();
    static void SetCurrent(Scene* scene);

    [[nodiscard]] GameObject& root() { return *root_; }
    [[nodiscard]] const GameObject& root() const { return *root_; }
    [[nodiscard]] Rect canvas() const { return {0, 0, canvasWidth_, canvasHeight_}; }

    // Creates a live object under parent (the root when null); components added to it get
    // Awake and OnEnable at once.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Creates an object outside the scene. Components added to it wait until Commit, so a
    // builder can set every field before the first lifecycle call.
    std::unique_ptr<GameObject> Stage(std::string name);
    // Moves a staged tree under parent (the root when null) and brings it to life:
    // Awake and OnEnable for every component of every active object, depth first.
    GameObject& Commit(std::unique_ptr<GameObject> staged, GameObject* parent = nullptr);
    // Lets a staged tree see the parent it will be committed under, so relative references
    // ("..") resolve while its fields are bound; it is not yet among the parent's children.
    static void SetStagedParent(GameObject& staged, GameObject& parent) { staged.parent_ = &parent; }
    // Adds a staged child to a staged parent (both outside the scene until Commit).
    static GameObject& AdoptStaged(GameObject& parent, std::unique_ptr<GameObject> child);
    // Marks the object and its subtree destroyed; they leave the tree at the end of the frame.
    void Destroy(GameObject& object);

    [[nodiscard]] GameObject* Find(std::string_view path) const { return root_->Find(path); }
    template <class T>
    [[nodiscard]] T* FindObjectOfType() const {
        return root_->GetComponentInChildren<T>(true);
    }
    // Every component of type T in the scene, inactive ones too, destroyed ones not; classes in
    // the order they first joined, each class's components in the order they joined (not the
    // tree's). It asks each class once instead of each component: a load refreshes screens of
    // a few kinds in a tree of thousands of components.
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType() const;

    // Runs one frame of `unscaledDelta` seconds.
    void Frame(float unscaledDelta);
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();

    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] TweenManager& tweens() { return *tweens_; }

    std::uint64_t StartRoutine(Component& owner, float seconds, std::function<void()> fn);
    void StopRoutine(std::uint64_t id);
    void StopRoutines(const Component& owner);
    [[nodiscard]] std::size_t RoutineCount() const { return routines_.size(); }

private:
    friend class GameObject;
    friend class Component;
    struct Routine {
        std::uint64_t id;
        Component* owner;
        float remaining;
        std::function<void()> fn;
    };

    void GoLive(GameObject& object);
    void Enable(Component& c);
    void Disable(Component& c);
    void Register(Component& c);
    // A live component joins the walk lists of the hooks its class may have, in the order the
    // components joined the scene, and leaves them when it stops being live.
    void JoinWalks(Component& c);
    void LeaveWalks(Component& c);
    void Insert(std::vector<Component*>& list, Component& c);
    void Remove(std::vector<Component*>& list, Component& c);
    void RunRoutines(float dt);
    void FlushDestroyed();
    template <class F>
    void ForEachLive(F&& f);
    // Calls `hook` on the live components of `list`, then drops those whose class turned out
    // not to have it (`has` read false after the call).
    template <class F>
    void Walk(std::vector<Component*>& list, F&& hook, bool Component::*has);

    float canvasWidth_, canvasHeight_;
    Time time_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<GameObject> root_;
    std::vector<Component*> components_;  // every component of the scene, in order of registration
    // The same by class (their dynamic type), classes in the order they first registered.
    std::vector<std::vector<Component*>> byClass_;
    std::unordered_map<const std::type_info*, std::size_t> classIndex_;
    // The live ones whose class has its own Update (FixedUpdate) or has not shown yet that it has
    // none, in the same order. Only live ones: a scene holds far more components in its hidden
    // screens than it shows, and looking at each of them every frame and every fixed step was
    // most of an idle frame's cost.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    // The walk under way: its list and the index of the next component it visits, moved along
    // when a component joins or leaves that list before that index.
    struct WalkAt {
        std::vector<Component*>* list = nullptr;
        std::size_t next = 0;
    };
    WalkAt walk_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Routine> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t registrations_ = 0;
    float fixedAccumulator_ = 0;
    bool startPending_ = true;  // a component joined or was enabled since the last Start walk
    bool tearingDown_ = false;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& members : byClass_) {
        if (members.empty() || !ComponentAs<T>(members.front())) continue;
        for (Component* c : members)
            if (!c->destroyed_ && !c->owner_->destroyed_) out.push_back(dynamic_cast<T*>(c));
    }
    return out;
}

}  // namespace engine
