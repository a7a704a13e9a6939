/*
 * Forwards a component's enabling and its routines to the scene of its owner.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the component is awake on an active object only the flag is stored;
    // GameObject::Propagate reads it later.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (enabled)
        owner_->scene().Enable(*this);
    else
        owner_->scene().Disable(*this);
}

std::uint64_t Component::StartRoutine(float seconds, std::function<void()> fn) {
    return owner_->scene().StartRoutine(*this, seconds, std::move(fn));
}

void Component::StopRoutine(std::uint64_t id) { owner_->scene().StopRoutine(id); }

void Component::StopAllRoutines() { owner_->scene().StopRoutines(*this); }

}  // namespace engine
