#include "engine/Scene.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
Scene* current = nullptr;
Time fallbackTime;
}  // namespace

Scene* Scene::Current() { return current; }

void Scene::SetCurrent(Scene* scene) {
    current = scene;
    TweenManager::Install(scene ? scene->tweens_.get() : nullptr);
}

Time& Time::Current() { return current ? current->time() : fallbackTime; }

Scene::Scene(float canvasWidth, float canvasHeight)
    : canvasWidth_(canvasWidth), canvasHeight_(canvasHeight), tweens_(std::make_unique<TweenManager>()) {
    root_ = std::make_unique<GameObject>(*this, "");
    root_->live_ = true;
    root_->rect.anchorMin = {0, 0};
    root_->rect.anchorMax = {1, 1};
    root_->rect.sizeDelta = {0, 0};
    root_->rect.pivot = {0, 0};
}

Scene::~Scene() {
    // Teardown runs OnDestroy for every awake component, the way the end of a run does.
    tearingDown_ = true;
    Destroy(*root_);
    FlushDestroyed();
    if (current == this) SetCurrent(nullptr);
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    return Commit(Stage(std::move(name)), parent);
}

std::unique_ptr<GameObject> Scene::Stage(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject& Scene::Commit(std::unique_ptr<GameObject> staged, GameObject* parent) {
    GameObject* p = parent ? parent : root_.get();
    staged->parent_ = p;
    GameObject& obj = *staged;
    p->children_.push_back(std::move(staged));
    GoLive(obj);
    if (obj.activeInHierarchy()) obj.Propagate(true);
    return obj;
}

GameObject& Scene::AdoptStaged(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    GameObject& ref = *child;
    parent.children_.push_back(std::move(child));
    return ref;
}

void Scene::GoLive(GameObject& object) {
    object.live_ = true;
    for (auto& c : object.components_) Register(*c);
    for (auto& child : object.children_) {
        child->parent_ = &object;
        GoLive(*child);
    }
}

void Scene::Register(Component& c) {
    c.joined_ = ++registrations_;
    components_.push_back(&c);
    const auto [at, added] = classIndex_.try_emplace(&typeid(c), byClass_.size());
    if (added) byClass_.emplace_back();
    byClass_[at->second].push_back(&c);
    startPending_ = true;
}

void Scene::Enable(Component& c) {
    if (c.live_ || c.destroyed_) return;
    c.live_ = true;
    startPending_ = true;
    JoinWalks(c);  // before OnEnable, which may disable it again
    c.OnEnable();
}

void Scene::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    LeaveWalks(c);
    StopRoutines(c);
    c.OnDisable();
}

void Scene::JoinWalks(Component& c) {
    if (c.updates_) Insert(updaters_, c);
    if (c.fixedUpdates_) Insert(fixedUpdaters_, c);
}

void Scene::LeaveWalks(Component& c) {
    Remove(updaters_, c);
    Remove(fixedUpdaters_, c);
}

// A component placed before the walk's next one comes before the one being visited: the walk
// has passed its place, as a walk over every component in order would have.
void Scene::Insert(std::vector<Component*>& list, Component& c) {
    const auto at = std::lower_bound(list.begin(), list.end(), c.joined_,
                                     [](const Component* a, std::uint64_t joined) { return a->joined_ < joined; });
    if (at != list.end() && *at == &c) return;
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &c);
    if (walk_.list == &list && index < walk_.next) ++walk_.next;
}

void Scene::Remove(std::vector<Component*>& list, Component& c) {
    const auto at = std::lower_bound(list.begin(), list.end(), c.joined_,
                                     [](const Component* a, std::uint64_t joined) { return a->joined_ < joined; });
    if (at == list.end() || *at != &c) return;
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.erase(at);
    if (walk_.list == &list && index < walk_.next) --walk_.next;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    pendingDestroy_.push_back(&object);
    for (auto& child : object.children_) Destroy(*child);
}

template <class F>
void Scene::ForEachLive(F&& f) {
    // Components added during the walk join at the end and are visited in the same walk only
    // if they are already live; destroyed ones are skipped and removed at the end of the frame.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->live_ && !c->destroyed_ && !c->owner_->destroyed_) f(*c);
    }
}

template <class F>
void Scene::Walk(std::vector<Component*>& list, F&& hook, bool Component::*has) {
    // Components that join or leave the list during the walk move its index (Insert, Remove).
    struct Guard {
        WalkAt& walk;
        ~Guard() { walk = {}; }
    } guard{walk_};
    walk_ = {&list, 0};
    bool dropped = false;
    while (walk_.next < list.size()) {
        Component* c = list[walk_.next++];
        if (!c->live_ || c->destroyed_ || c->owner_->destroyed_) continue;
        hook(*c);
        dropped |= !(c->*has);
    }
    if (dropped) std::erase_if(list, [has](Component* c) { return !(c->*has); });
}

void Scene::Frame(float unscaledDelta) {
    time_.BeginFrame(unscaledDelta);
    // Sounds end in real time, whatever the game's time scale.
    Audio::Current().Advance(unscaledDelta);
    fixedAccumulator_ += time_.deltaTime();
    while (fixedAccumulator_ >= Time::kFixedDeltaTime) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        Walk(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); }, &Component::fixedUpdates_);
    }
    // Most frames start nothing: the walk runs only after a component joined or was enabled.
    // A component that joins during the walk sets the flag again for the next frame.
    if (startPending_) {
        startPending_ = false;
        ForEachLive([](Component& c) {
            if (!c.started_) {
                c.started_ = true;
                c.Start();
            }
        });
    }
    Walk(
        updaters_, [](Component& c) {
            if (c.started_) c.Update();
        },
        &Component::updates_);
    RunRoutines(time_.deltaTime());
    tweens_->Update(time_.deltaTime());
    FlushDestroyed();
}

void Scene::SendPause(bool paused) {
    ForEachLive([&](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::SendFocus(bool focused) {
    ForEachLive([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::SendQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

std::uint64_t Scene::StartRoutine(Component& owner, float seconds, std::function<void()> fn) {
    if (!owner.live_) return 0;  // an inactive object cannot run routines
    std::uint64_t id = nextRoutineId_++;
    routines_.push_back({id, &owner, seconds, std::move(fn)});
    return id;
}

void Scene::StopRoutine(std::uint64_t id) {
    for (auto& r : routines_)
        if (r.id == id) r.owner = nullptr;
}

void Scene::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.owner = nullptr;
}

void Scene::RunRoutines(float dt) {
    // Routines started from inside a routine wait for the next frame.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines_[i].owner) continue;
        routines_[i].remaining -= dt;
        if (routines_[i].remaining > 0) continue;
        auto fn = std::move(routines_[i].fn);
        routines_[i].owner = nullptr;
        fn();
    }
    std::erase_if(routines_, [](const Routine& r) { return r.owner == nullptr; });
}

void Scene::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* o : batch)
        for (auto& c : o->components_) {
            Disable(*c);
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    // The lists keep the order of registration, so nothing before the earliest destroyed
    // component can go: the common case (a popup, a sailing ship) joined late and is near the
    // end, and the thousands of components before it are not looked at.
    std::uint64_t earliest = registrations_ + 1;
    std::vector<bool> touched(byClass_.size(), false);
    for (GameObject* o : batch)
        for (auto& c : o->components_) {
            if (c->joined_ == 0) continue;  // never registered (a staged tree)
            earliest = std::min(earliest, c->joined_);
            const Component& component = *c;
            touched[classIndex_.at(&typeid(component))] = true;
        }
    const auto gone = [](Component* c) { return c->destroyed_; };
    const auto drop = [&](std::vector<Component*>& list) {
        auto from = std::lower_bound(list.begin(), list.end(), earliest,
                                     [](const Component* c, std::uint64_t joined) { return c->joined_ < joined; });
        list.erase(std::remove_if(from, list.end(), gone), list.end());
    };
    drop(components_);  // Disable took them out of the walk lists
    for (std::size_t i = 0; i < byClass_.size(); ++i)
        if (touched[i]) drop(byClass_[i]);
    // Only the tops of destroyed subtrees are unlinked; their descendants go with them.
    std::vector<GameObject*> tops;
    for (GameObject* o : batch)
        if (o != root_.get() && o->parent_ && !o->parent_->destroyed_) tops.push_back(o);
    for (GameObject* o : tops) {
        auto& siblings = o->parent_->children_;
        std::erase_if(siblings, [&](const auto& p) { return p.get() == o; });
    }
    if (!pendingDestroy_.empty()) FlushDestroyed();  // OnDestroy may destroy more
}

}  // namespace engine
