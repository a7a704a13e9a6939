#include "core/GameEventListener.h"

#include "core/GameEvent.h"

namespace Scripts {

void GameEventListener::SetEvent(Objects::GameEvent* event) {
    if (registered_ && event_) event_->Unregister(this);
    registered_ = false;
    event_ = event;
    if (isActiveAndEnabled() && event_) {
        event_->Register(this);
        registered_ = true;
    }
}

void GameEventListener::OnEventRaised() {
    // An object destroyed this frame lingers until the frame ends, as it does for updates and
    // tweens, which already pass it by: its answers would reach state that is already gone.
    if (gameObject().destroyed()) return;
    for (auto& call : response_) call();
}

void GameEventListener::OnEnable() {
    if (!event_ || registered_) return;
    event_->Register(this);
    registered_ = true;
}

void GameEventListener::OnDisable() {
    if (!event_ || !registered_) return;
    event_->Unregister(this);
    registered_ = false;
}

}  // namespace Scripts
