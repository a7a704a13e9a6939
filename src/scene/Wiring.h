#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "engine/AssetRegistry.h"
#include "engine/GameObject.h"

namespace scene {

// One row of the scene's event wiring: every component of type T answers an event by calling
// one of its operations. The event is either a named GameEvent asset or one the component
// points to itself (a value's update event, a ship kind's upgrade event).
struct WireRow {
    std::string describe;  // "gameTick -> MunitionController::OnGameTick", for reading and logs
    std::function<void(engine::GameObject& tree, engine::AssetRegistry& assets)> apply;
};

namespace detail {
template <class T>
void Listen(T& component, Scripts::Objects::GameEvent* event, std::function<void()> call) {
    if (!event) return;
    auto& listener = component.gameObject().template AddComponent<Scripts::GameEventListener>();
    listener.SetEvent(event);
    listener.AddResponse(std::move(call));
}
}  // namespace detail

// `event` (a GameEvent asset) -> T::method on every T.
template <class T>
WireRow Wire(const std::string& event, void (T::*method)(), const std::string& methodName) {
    return {event + " -> " + methodName, [=](engine::GameObject& tree, engine::AssetRegistry& assets) {
                auto* e = assets.Find<Scripts::Objects::GameEvent>(event);
                if (!e) throw std::out_of_range("wiring: no event asset named '" + event + "'");
                for (T* c : tree.GetComponentsInChildren<T>(true))
                    detail::Listen(*c, e, [c, method] { (c->*method)(); });
            }};
}

// The event the component itself names (selector) -> T::method on every T.
template <class T>
WireRow WireOwn(const std::string& what, std::function<Scripts::Objects::GameEvent*(T&)> selector,
                void (T::*method)(), const std::string& methodName) {
    return {what + " -> " + methodName, [=](engine::GameObject& tree, engine::AssetRegistry&) {
                for (T* c : tree.GetComponentsInChildren<T>(true))
                    detail::Listen(*c, selector(*c), [c, method] { (c->*method)(); });
            }};
}

// The whole table (Wiring.cpp).
const std::vector<WireRow>& WiringTable();
// Adds the listeners of every row to the components of a tree that is about to come to life.
void ApplyWiring(engine::GameObject& tree, engine::AssetRegistry& assets);

}  // namespace scene

#define BRONTAVO_WIRE(Type, event, method) ::scene::Wire<Type>(event, &Type::method, #Type "::" #method)
#define BRONTAVO_WIRE_OWN(Type, what, selector, method) \
    ::scene::WireOwn<Type>(what, selector, &Type::method, #Type "::" #method)
