#include "core/GameEvent.h"

#include <algorithm>

#include "core/GameEventListener.h"

namespace Scripts::Objects {

void GameEvent::Rais() {
    ++raiseCount_;
    // Walk down from the count taken at the start: a listener that unregisters itself only
    // shifts entries we have already visited, and one registered now waits for the next raise.
    for (std::size_t i = events_.size(); i-- > 0;) {
        if (i >= events_.size()) continue;  // several listeners left during one response
        events_[i]->OnEventRaised();
    }
}

void GameEvent::Register(GameEventListener* listener) { events_.push_back(listener); }

void GameEvent::Unregister(GameEventListener* listener) {
    auto it = std::find(events_.begin(), events_.end(), listener);
    if (it != events_.end()) events_.erase(it);
}

}  // namespace Scripts::Objects
