#pragma once
#include <vector>

#include "engine/Asset.h"

namespace Scripts {
class GameEventListener;
}

namespace Scripts::Objects {

// A named event asset. Raising it runs every registered listener, the last registered first.
class GameEvent : public engine::Asset {
public:
    void Rais();
    void Register(GameEventListener* listener);
    void Unregister(GameEventListener* listener);
    [[nodiscard]] const std::vector<GameEventListener*>& events() const { return events_; }
    // How often the event was raised this run (the headless runner's `expect event`).
    [[nodiscard]] long long raiseCount() const { return raiseCount_; }

private:
    long long raiseCount_ = 0;
    std::vector<GameEventListener*> events_;
};

}  // namespace Scripts::Objects
